#pragma once

namespace wolf::test {

// Starts the Java machine on the tests' own classes (compiled into <build>/test-java).
//
// The leak checker's stop-the-world pass cannot walk the Java machine's threads, so a sanitizer
// build checks for leaks once, just before the machine starts, in place of at exit.
void StartJava();

}  // namespace wolf::test
