/*
 * Holds the one shared instance, built on the first Instance call.
 */
#include "shell/tempUtility.h"

tempUtility& tempUtility::Instance() {
    static tempUtility instance;
    return instance;
}
