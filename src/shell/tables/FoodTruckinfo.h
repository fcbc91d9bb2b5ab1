#pragma once

// A food truck of the car port, by grade ("Table/6_foodcar").
struct FoodTruckinfo {
    int index = 0;
    int grade = 0;
    int openlevel = 0;
    int moveplus = 0;
    int scoreplus = 0;
    int goldplus = 0;
    int bonusplus = 0;
};
