/*
 * Numbers how a character is obtained; zero, NotDefined, is CharacterData's default.
 */
#pragma once

enum class CharacterBuyType : int { NotDefined = 0, Free = 1, Gold = 2 };
