package com.lumetra.zolt.fun;

/** What the game hands the Java side to hear back from it. */
public interface EventListener {
  void callback(String text);
}
