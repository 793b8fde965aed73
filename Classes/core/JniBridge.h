#pragma once
// The library's side of the seam with the application's Java part: the native methods that the
// Java classes call back (the activity's notifications, the recorder's end of playback and the
// encoder's end of encoding).
//
// Each exported function only converts its arguments and hands the work to the main thread;
// client code runs there, in the next frame, never on the Java caller's thread.

#include <jni.h>

namespace JniBridge {

// Binds every exported function to its Java class explicitly (JNI_OnLoad does it on the device;
// a host that starts its own VM calls it after creating it). A class or method the VM does not
// know is skipped. Returns how many methods were bound.
int registerNatives(JNIEnv* env);

} // namespace JniBridge
