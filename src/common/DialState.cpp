/*
 * Hands out the single program-wide DialState, built on first use.
 */
#include "common/DialState.h"

DialState& dial() {
    static DialState state;
    return state;
}
