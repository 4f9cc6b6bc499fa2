/*
 * Carries commands, share requests and callbacks between the game and an Android activity over
 * JNI. Outgoing calls fetch the calling thread's environment, find Java methods by name and
 * signature, and log a step that fails. Incoming calls convert their three strings and post them
 * to the one attached bridge under a lock. Both directions use the same pair of UTF-8 and UTF-16
 * conversions. A callback gets through only after registerCallbacks has bound the native method
 * and attach has set a bridge.
 */
#include "engine/platform/jni_transport.h"

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/platform/native_bridge.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

// Java calls back through a static method, so the transport it reaches is process-wide. The
// lock keeps a callback on a Java thread from using a transport that is being destroyed.
std::mutex deliveryMutex;
// Guarded by deliveryMutex and not owned here. While it is null, callbacks are dropped; the latest
// attach wins.
NativeBridge* deliveryBridge = nullptr;

void JNICALL deliver(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    // Converted before the lock is taken, so that the lock covers only the null test and the post.
    NativeCallback callback{JniTransport::fromJava(env, object), JniTransport::fromJava(env, method),
                            JniTransport::fromJava(env, text)};
    std::lock_guard lock(deliveryMutex);
    if (deliveryBridge) deliveryBridge->post(std::move(callback));
}

} // namespace

// Builds the UTF-16 units itself because JNI's NewStringUTF expects modified UTF-8, which encodes
// characters above U+FFFF differently. The loop has no increment: nextCharacter moves i forward.
jstring JniTransport::toJava(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = nextCharacter(text, i);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementCharacter;
        // Characters above U+FFFF become a surrogate pair. For U+1F600 the remainder is 0xF600:
        // its upper bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<jchar>(0xd800 + (c >> 10)));
            units.push_back(static_cast<jchar>(0xdc00 + (c & 0x3ff)));
        } else {
            units.push_back(static_cast<jchar>(c));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JniTransport::fromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The length counts UTF-16 units, so a surrogate pair counts as two.
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        // A high half joins only with a low half directly after it: 0xD83D and 0xDE00 give 0x10000
        // + 0xF400 + 0x200, which is U+1F600, and the extra step skips the low half. The index is
        // tested before the next unit is read, so a high half at the very end counts as a lone
        // one.
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < units.size() && units[i + 1] >= 0xdc00 &&
            units[i + 1] <= 0xdfff) {
            c = 0x10000 + ((c - 0xd800) << 10) + (units[i + 1] - 0xdc00);
            ++i;
        } else if (c >= 0xd800 && c <= 0xdfff) {
            c = ReplacementCharacter; // a lone half of a pair
        }
        appendUtf8(out, c);
    }
    return out;
}

JniTransport::JniTransport(JavaVM* vm, jobject activity) : vm_(vm), activity_(nullptr) {
    // A local reference is valid only in its own thread and native call, so a global one is kept
    // for later use. If no environment can be had, activity_ stays null, and send and share give
    // up early.
    if (JNIEnv* e = env()) activity_ = e->NewGlobalRef(activity);
}

JniTransport::~JniTransport() {
    {
        // Waits for a callback that is just posting, then clears the pointer only if it still
        // names this transport's bridge, so a different bridge attached since is left alone. The
        // inner block frees the lock before the JNI work.
        std::lock_guard lock(deliveryMutex);
        if (deliveryBridge == bridge_) deliveryBridge = nullptr;
    }
    if (JNIEnv* e = env(); e && activity_) e->DeleteGlobalRef(activity_);
}

void JniTransport::attach(NativeBridge& bridge) {
    NativeTransport::attach(bridge);
    std::lock_guard lock(deliveryMutex);
    deliveryBridge = &bridge;
}

JNIEnv* JniTransport::env() {
    void* e = nullptr;
    // An environment belongs to one thread, so it is asked for on each call and not stored. Only a
    // detached thread is helped, by attaching it; other failures yield null, which callers must
    // test.
    jint got = vm_->GetEnv(&e, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED && vm_->AttachCurrentThread(&e, nullptr) != JNI_OK) e = nullptr;
    if (!e) log().error("JNI: this thread cannot reach the Java VM");
    return static_cast<JNIEnv*>(e);
}

void JniTransport::send(std::string_view command, std::string_view parameter) {
    JNIEnv* e = env();
    if (!e || !activity_) return;
    jclass type = e->GetObjectClass(activity_);
    // The lookup needs a zero-terminated name, which a view does not promise. The command is used
    // unchanged as the name of a void method taking one String.
    std::string name(command);
    jmethodID method = e->GetMethodID(type, name.c_str(), "(Ljava/lang/String;)V");
    if (!method) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are forbidden until
        // it is cleared.
        e->ExceptionClear();
        log().error(fmt::format("JNI: the activity has no method {}(String)", name));
        e->DeleteLocalRef(type);
        return;
    }
    jstring text = toJava(e, parameter);
    e->CallVoidMethod(activity_, method, text);
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        log().error(fmt::format("JNI: the activity's {}(String) threw", name));
    }
    // Released by hand because a thread attached from native code does not return to Java after
    // each call, which is when local references would otherwise be freed.
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(type);
}

namespace {

constexpr const char* IntentClass = "android/content/Intent";
constexpr const char* IntentReturn = ")Landroid/content/Intent;";

// The steps of building and starting one intent, in a local frame that releases every Java
// reference they make. Each step stops at the first Java exception, which the caller reports.
class IntentBuilder {
public:
    explicit IntentBuilder(JNIEnv* env) : env_(env) {
        ok_ = env_->PushLocalFrame(32) == 0;
        if (ok_) type_ = env_->FindClass(IntentClass);
        if (ok_ && type_) intent_ = env_->NewObject(type_, env_->GetMethodID(type_, "<init>", "()V"));
        ok_ = ok_ && intent_ && !env_->ExceptionCheck();
        if (!ok_) failed_ = "no android.content.Intent can be made";
    }
    ~IntentBuilder() { env_->PopLocalFrame(nullptr); }
    // A copy would pop the same local frame a second time.
    IntentBuilder(const IntentBuilder&) = delete;
    IntentBuilder& operator=(const IntentBuilder&) = delete;

    // A static String constant of the class, such as ACTION_SEND.
    jobject constant(const char* name) {
        // After a failed step the later ones do nothing, so share can run them in a row without
        // tests, and failed_ keeps the name of the first failure.
        if (!ok_) return nullptr;
        jfieldID field = env_->GetStaticFieldID(type_, name, "Ljava/lang/String;");
        jobject value = field ? env_->GetStaticObjectField(type_, field) : nullptr;
        check(value, name);
        return value;
    }
    jobject text(std::string_view value) { return ok_ ? JniTransport::toJava(env_, value) : nullptr; }
    jobject uri(std::string_view address) {
        if (!ok_) return nullptr;
        jclass uriType = env_->FindClass("android/net/Uri");
        jmethodID parse =
            uriType ? env_->GetStaticMethodID(uriType, "parse", "(Ljava/lang/String;)Landroid/net/Uri;")
                    : nullptr;
        jobject made = parse ? env_->CallStaticObjectMethod(uriType, parse, text(address)) : nullptr;
        check(made, "Uri.parse");
        return made;
    }
    // intent.name(arguments...) with the given argument signature, returning the intent.
    void call(const char* name, const char* arguments, jobject first, jobject second = nullptr) {
        if (!ok_) return;
        std::string signature = std::string("(") + arguments + IntentReturn;
        jmethodID method = env_->GetMethodID(type_, name, signature.c_str());
        // The result is dropped because the intent's setters return the intent itself; the extra
        // local reference goes with the frame. For a method with one argument, second is null and
        // the signature keeps Java from reading it.
        if (method) env_->CallObjectMethod(intent_, method, first, second);
        check(method, name);
    }
    void startFrom(jobject activity) {
        if (!ok_) return;
        jclass activityType = env_->GetObjectClass(activity);
        jmethodID start = env_->GetMethodID(activityType, "startActivity", "(Landroid/content/Intent;)V");
        if (start) env_->CallVoidMethod(activity, start, intent_);
        check(start, "startActivity");
    }
    // Empty when every step went through; else the first step that did not.
    const std::string& failed() const { return failed_; }

private:
    void check(const void* made, const char* step) {
        // Both tests are needed: call and startFrom pass in only the method ID, so a method that
        // was found but threw shows up through the exception alone.
        if (made && !env_->ExceptionCheck()) return;
        env_->ExceptionClear();
        ok_ = false;
        failed_ = step;
    }

    JNIEnv* env_;
    bool ok_ = false;
    jclass type_ = nullptr;
    jobject intent_ = nullptr;
    std::string failed_;
};

constexpr const char* StringArgs = "Ljava/lang/String;Ljava/lang/String;";

} // namespace

bool JniTransport::share(const ShareRequest& request) {
    JNIEnv* e = env();
    if (!e || !activity_) return false;
    IntentBuilder intent(e);
    // The constant is looked up before call runs, so a missing one is reported under its own name
    // and not as setAction.
    intent.call("setAction", "Ljava/lang/String;", intent.constant("ACTION_SEND"));
    if (!request.file.empty()) {
        // The file first, then the text and subject with it, as the phone's share targets expect.
        intent.call("putExtra", "Ljava/lang/String;Landroid/os/Parcelable;", intent.constant("EXTRA_STREAM"),
                    intent.uri("file://" + request.file.string()));
        intent.call("setType", "Ljava/lang/String;", intent.text("text/plain"));
        intent.call("putExtra", StringArgs, intent.constant("EXTRA_TEXT"), intent.text(request.text));
        if (!request.subject.empty())
            intent.call("putExtra", StringArgs, intent.constant("EXTRA_SUBJECT"),
                        intent.text(request.subject));
        intent.call("setType", "Ljava/lang/String;", intent.text(request.type));
    } else {
        intent.call("setType", "Ljava/lang/String;", intent.text(request.type));
        intent.call("putExtra", StringArgs, intent.constant("EXTRA_TEXT"), intent.text(request.text));
    }
    intent.startFrom(activity_);
    if (!intent.failed().empty()) {
        log().error(fmt::format("JNI: the share intent failed at {}", intent.failed()));
        return false;
    }
    // True means that starting the activity raised no exception; it does not tell whether the user
    // went on to send anything.
    return true;
}

std::string JniTransport::deviceLanguage(JNIEnv* env) {
    if (env->PushLocalFrame(8) != 0) return {};
    std::string tag;
    jclass locale = env->FindClass("java/util/Locale");
    // Each lookup runs only if the one before gave a result, so a failure at any point falls
    // through to the single exception check below.
    jmethodID getDefault =
        locale ? env->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;") : nullptr;
    jobject current = getDefault ? env->CallStaticObjectMethod(locale, getDefault) : nullptr;
    jmethodID toTag = current ? env->GetMethodID(locale, "toLanguageTag", "()Ljava/lang/String;") : nullptr;
    jobject text = toTag ? env->CallObjectMethod(current, toTag) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        log().error("JNI: the device's language cannot be read");
    } else if (text) {
        // Copied into tag before the frame is popped, because popping releases the Java string.
        tag = fromJava(env, static_cast<jstring>(text));
    }
    env->PopLocalFrame(nullptr);
    return tag;
}

bool JniTransport::registerCallbacks(JNIEnv* env, const char* className, std::string& error) {
    // FindClass searches with the class loader of the Java code that called in. On a thread
    // attached from native code it finds system classes only, so call this from a Java thread or
    // from JNI_OnLoad.
    jclass type = env->FindClass(className);
    if (!type) {
        env->ExceptionClear();
        error = std::string("no Java class ") + className;
        return false;
    }
    JNINativeMethod methods[] = {
        {const_cast<char*>("deliver"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&deliver)},
    };
    // Binds by exact name and signature: three Strings in, void out. A class without a matching
    // native method makes this fail with an exception pending.
    bool ok = env->RegisterNatives(type, methods, 1) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
        error = std::string(className) + " declares no static native void deliver(String, String, String)";
    }
    env->DeleteLocalRef(type);
    return ok;
}

} // namespace engine
