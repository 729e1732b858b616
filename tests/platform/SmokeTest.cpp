/*
 * Passes whenever the test program compiles, links and starts running.
 */
#include "support/TestSupport.h"
TEST(Smoke, Builds) { SUCCEED(); }
