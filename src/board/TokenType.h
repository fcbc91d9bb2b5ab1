#pragma once

// What a token of the comma-separated-values reader is.
enum class TokenType { Comma = 0, Quote = 1, Value = 2 };
