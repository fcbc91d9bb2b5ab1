/*
 * Holds one level as a bare record of numbers, lists, switches and links, with no methods, so
 * nothing here checks ranges or keeps fields in step. Copying a Level copies its lists by value
 * but just the addresses in theme and Next, so both copies point to the same objects.
 */
#pragma once
#include "stages/models/ImpressionInfo.h"
#include "stages/models/LEVEL_TYPE.h"

#include <string>
#include <vector>

// A pointer needs no more than the name, so Theme.h stays out of this header; code that reads
// through theme must include it.
class Theme;

// A level of the older campaign model: plain fields only, links not owned.
struct Level {
    // The numbers start at 0, so a field left unset cannot be told from a real 0.
    int allowedMoves = 0;
    int attackPerMove = 0;
    int chameleonSpawnCountPerMove = 0;
    int chanceToSpawn = 0;
    int defaultFallBackTime = 0;
    int episodeIdx = 0;
    int icecreamCone = 0;
    int icePop = 0;
    // Max and min are independent ints with no check between them; when changing one, look at its
    // partner.
    int maxChameleonPieceCount = 0;
    int maxMysteryPieceCount = 0;
    int maxOnScreen = 0;
    int maxPenguinOnScreen = 0;
    int maxSpiralSnowCount = 0;
    int maxTimeBombCount = 0;
    int maxYetiAttackCount = 0;
    int maxYetiBallPieceCount = 0;
    int minChameleonPieceCount = 0;
    int minMysteryPieceCount = 0;
    int minSpiralSnowCount = 0;
    int minTimeBombCount = 0;
    int minYetiAttackCount = 0;
    int minYetiBallPieceCount = 0;
    int movePerChameleon = 0;
    int movePerMysteryPiece = 0;
    int movePerPenguin = 0;
    int movePerSpiralSnow = 0;
    int movePerTimeBomb = 0;
    int movePerTreasure = 0;
    int mysteryPieceSpawnCountPerMove = 0;
    int numberOfChameleon = 0;
    int numberOfPenguin = 0;
    int numberOfPie = 0;
    int pieceColorForLavaCake = 0;
    int pieceNumberForLavaCake = 0;
    int spiralSnowSpawnCountPerMove = 0;
    int timeBombSpawnCountPerMove = 0;
    int treasureSpawnCountPerMove = 0;
    int yetiBallDropProbability = 0;
    int yetiHealth = 0;

    // The lists start empty and have separate lengths, so code that reads two of them by one index
    // must check both sizes.
    std::vector<int> attackConvertProbability;
    std::vector<int> blockers;
    std::vector<int> blockerSpawnColumn;
    std::vector<int> chameleonSpawnColumn;
    std::vector<int> colors;
    std::vector<int> defaultSpawnColumn;
    std::vector<int> easyProbability;
    std::vector<int> fallBackTime;
    std::vector<int> mysteryPieceConvertProbability;
    std::vector<int> normalProbability;
    std::vector<int> numToGet;
    std::vector<int> panels;
    std::vector<int> penguinSpawn;
    std::vector<int> pieces;
    std::vector<int> portalIndices;
    std::vector<int> portalTypes;
    std::vector<int> scoreToReach;
    std::vector<int> shaded;
    std::vector<int> specialGemvars;
    std::vector<int> strengths;
    std::vector<int> treasureGoal;
    std::vector<int> treasures;
    std::vector<int> treasureSpawnColumn;
    std::vector<int> yetiBallSpawnColumn;

    // Independent switches: several can be true together, and setting Type changes none of them.
    bool chocolateEndsGame = false;
    bool chocolateRequiredWin = false;
    bool enableChameleon = false;
    bool enableMysteryPiece = false;
    bool enableSpiralSnow = false;
    bool enableTimeBomb = false;
    bool enableTreasure = false;
    bool isClearBlockerGame = false;
    bool isClearCageGame = false;
    bool isClearCakeGame = false;
    bool isClearChameleonGame = false;
    bool isClearChocolateGame = false;
    bool isClearIcingGame = false;
    bool isClearMysteryGame = false;
    bool isClearPieGame = false;
    bool isClearShadedGame = false;
    bool isClearSnowGame = false;
    bool isClearTimeBombGame = false;
    bool isGetTypesGame = false;
    bool isMaxMovesGame = false;
    bool isPenguinGame = false;
    bool isSpecialGemvarGame = false;
    bool isTimerGame = false;
    bool isTreasureGame = false;
    bool isYetiGame = false;
    bool scoreEndsGame = false;
    bool scoreRequiredWin = false;
    bool shadesEndsGame = false;
    bool shadesRequiredWin = false;
    bool treasureEndsGame = false;
    bool treasureRequiredWin = false;
    bool typesEndsGame = false;
    bool typesRequiredWin = false;

    float givenTime = 0.0f;
    std::string key;
    std::vector<std::string> panelInfos;
    // vector<bool> packs its elements into bits, so an element cannot be bound to a bool& as one
    // of the int lists can to an int&.
    std::vector<bool> startPieces;
    std::vector<ImpressionInfo> blockerInfos;
    // The Theme must outlive any read through this pointer.
    Theme* theme = nullptr;

    // Stored apart from the lists above; changing a list does not update these.
    int CageCount = 0;
    int CakeCount = 0;
    int ChameleonCount = 0;
    int GlobalIndex = 0;
    int IcingCount = 0;
    int Index = 0;
    int MysteryCount = 0;
    int ShadeCount = 0;
    int SnowCount = 0;
    int SnowmanCount = 0;
    int SpiralSnowCount = 0;
    int TimeBombCount = 0;
    int StraightFailCount = 0;
    bool Opened = false;
    // Null until linked, so a walk along Next must stop on null.
    Level* Next = nullptr;
    // RED is 0, so an unset Type reads as RED, not as "none".
    LEVEL_TYPE Type = LEVEL_TYPE::RED;

    // Declares a type without adding a member: its StraightFailCount is separate from the one
    // above.
    struct Record {
        bool Cleared = false;
        int Grade = 0;
        int Score = 0;
        int StraightFailCount = 0;
    };
};
