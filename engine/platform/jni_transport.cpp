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
NativeBridge* deliveryBridge = nullptr;

void JNICALL deliver(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    NativeCallback callback{JniTransport::fromJava(env, object), JniTransport::fromJava(env, method),
                            JniTransport::fromJava(env, text)};
    std::lock_guard lock(deliveryMutex);
    if (deliveryBridge) deliveryBridge->post(std::move(callback));
}

} // namespace

jstring JniTransport::toJava(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = nextCharacter(text, i);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = ReplacementCharacter;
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
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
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
    if (JNIEnv* e = env()) activity_ = e->NewGlobalRef(activity);
}

JniTransport::~JniTransport() {
    {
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
    jint got = vm_->GetEnv(&e, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED && vm_->AttachCurrentThread(&e, nullptr) != JNI_OK) e = nullptr;
    if (!e) log().error("JNI: this thread cannot reach the Java VM");
    return static_cast<JNIEnv*>(e);
}

void JniTransport::send(std::string_view command, std::string_view parameter) {
    JNIEnv* e = env();
    if (!e || !activity_) return;
    jclass type = e->GetObjectClass(activity_);
    std::string name(command);
    jmethodID method = e->GetMethodID(type, name.c_str(), "(Ljava/lang/String;)V");
    if (!method) {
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
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(type);
}

bool JniTransport::registerCallbacks(JNIEnv* env, const char* className, std::string& error) {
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
    bool ok = env->RegisterNatives(type, methods, 1) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
        error = std::string(className) + " declares no static native void deliver(String, String, String)";
    }
    env->DeleteLocalRef(type);
    return ok;
}

} // namespace engine
