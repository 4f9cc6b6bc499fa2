#pragma once
// The publisher layer on the phone, reached over JNI: a command calls the running activity's
// instance method of the same name with one String; the Java side calls back through a static
// native method registered here,
//
//     static native void deliver(String object, String method, String text);
//
// which may run on any Java thread: its callbacks are queued and reach the game at the start of
// the next frame. Texts cross in both directions as exact UTF-8 <-> UTF-16.

#include "engine/platform/native_transport.h"

#include <jni.h>

#include <string>

namespace engine {

class JniTransport : public NativeTransport {
public:
    // Keeps a global reference to `activity` until destroyed.
    JniTransport(JavaVM* vm, jobject activity);
    ~JniTransport() override;
    JniTransport(const JniTransport&) = delete;
    JniTransport& operator=(const JniTransport&) = delete;

    void send(std::string_view command, std::string_view parameter) override;
    void attach(NativeBridge& bridge) override; // from here on, `deliver` posts to this bridge
    // Builds an android.content.Intent that sends the text (and the file, as a "file://"
    // address) and starts it from the activity, without a chooser. False, logged, when Java
    // refuses any step.
    bool share(const ShareRequest& request) override;

    // The device's language as Java's default locale names it ("zh-Hant-TW"); empty on failure.
    static std::string deviceLanguage(JNIEnv* env);

    // Registers `deliver` on the Java class (a name like "com/studio/sniper/GameActivity").
    static bool registerCallbacks(JNIEnv* env, const char* className, std::string& error);

    // The conversions between our UTF-8 and Java's strings; bad UTF-8 becomes U+FFFD.
    static jstring toJava(JNIEnv* env, std::string_view text);
    static std::string fromJava(JNIEnv* env, jstring text);

private:
    JNIEnv* env(); // the calling thread's, attaching it when needed

    JavaVM* vm_;
    jobject activity_;
};

} // namespace engine
