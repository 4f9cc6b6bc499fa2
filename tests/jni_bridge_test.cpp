#include "bridge/client_ide.h"
#include "bridge/client_ide_message.h"
#include "bridge/client_ide_system.h"
#include "bridge/language_manager.h"
#include "engine/platform/jni_transport.h"
#include "engine/platform/native_bridge.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// One JVM per process: made by the first test that needs it, kept until the program ends.
JavaVM* javaVm() {
    // The static's initializer runs once, so a failed start is remembered as null and each later
    // test stops at the check in SetUp instead of trying again.
    static JavaVM* vm = [] {
        // The option keeps only a pointer into this string, so it must live until JNI_CreateJavaVM
        // returns.
        std::string classPath = "-Djava.class.path=" SNIPER_TEST_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}}; // leave the process's signals alone
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* made = nullptr;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&made, &env, &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return made;
    }();
    return vm;
}

// The order of SetUp matters: the callbacks are registered before Java can answer, and the
// transport is installed before the receiver, whose waking already sends onReady through it.
struct JniTransportTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(javaVm()) << "no Java VM could be started";
        // Attaching a thread that is already attached only hands back its JNIEnv, so this works
        // for the test that made the VM and for those after it.
        javaVm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        jclass type = env->FindClass("sniper/test/StandInActivity");
        ASSERT_TRUE(type) << "the stand-in activity's class is not on the class path";
        std::string error;
        ASSERT_TRUE(engine::JniTransport::registerCallbacks(env, "sniper/test/StandInActivity", error))
            << error;
        // This is a local reference. The thread was attached from native code and does not return
        // to Java between tests, so it stays valid in the field after SetUp ends.
        activity = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
        auto transport = std::make_unique<engine::JniTransport>(javaVm(), activity);
        engine::NativeBridge::of(*e).setTransport(std::move(transport));
        receiver = e->createObject(ClientIdeMessage::ObjectName)->addComponent<ClientIdeMessage>();
    }

    // Calls are separated by newlines, each the method's name, a space and its argument; an empty
    // argument leaves the space, as in "onReady ".
    std::string recorded() {
        jclass type = env->GetObjectClass(activity);
        auto text = static_cast<jstring>(
            env->CallObjectMethod(activity, env->GetMethodID(type, "recorded", "()Ljava/lang/String;")));
        return engine::JniTransport::fromJava(env, text);
    }

    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    JNIEnv* env = nullptr;
    jobject activity = nullptr;
    ClientIdeMessage* receiver = nullptr;
};

} // namespace

TEST_F(JniTransportTest, ARewardedVideoIsPaidByTheJavaSidesCallback) {
    EXPECT_EQ(recorded(), "onReady "); // the receiver announced itself as it woke
    int paid = 0;
    // Adding the flag makes the count strict: a missing callback or one with false leaves 0, and a
    // second payment would give 2.
    ClientIdeSystem::Control(ClientIde::Video, "金币 Coins", true, [&](bool watched) { paid += watched; });
    ChannelObj channel;
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([&](const ChannelObj& c) { channel = c; }));
    EXPECT_EQ(recorded(), "onReady \nTestADShowVideo 金币 Coins\nonChannelInfo ");
    EXPECT_EQ(paid, 0); // delivered with the next frame, not from inside Java
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(channel.mail, "客服😀@例子.cn"); // answered from a Java thread of its own
    EXPECT_TRUE(channel.showExit);
}

TEST_F(JniTransportTest, MissingOrThrowingMethodsAreLoggedAndTheTransportGoesOn) {
    auto& bridge = engine::NativeBridge::of(*e);
    bridge.send("NoSuchCommand", "x");
    bridge.send("ADShowTost", "数据已清除");
    bridge.send("ADShowNative", "101");
    EXPECT_TRUE(e->log().contains("the activity has no method NoSuchCommand(String)"));
    EXPECT_TRUE(e->log().contains("the activity's ADShowTost(String) threw"));
    // The throwing call leaves no entry, and the command sent after it still arrives.
    EXPECT_EQ(recorded(), "onReady \nADShowNative 101");
    // An exception left pending would make most further JNI calls invalid, so the transport has to
    // clear it.
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniTransportTest, TextsCrossExactlyAndBadBytesBecomeReplacements) {
    // JNI's own UTF functions use a modified UTF-8 that writes emoji as surrogate pairs and NUL as
    // two bytes, so these samples catch a conversion relying on them. The explicit length 3 keeps
    // the NUL inside the last one.
    for (std::string text : {std::string(""), std::string("plain"), std::string("隐私政策内容"),
                             std::string("😀 and 🎯"), std::string("a\0b", 3)}) {
        jstring j = engine::JniTransport::toJava(env, text);
        EXPECT_EQ(engine::JniTransport::fromJava(env, j), text);
        env->DeleteLocalRef(j);
    }
    // 0xFF never occurs in UTF-8, and ED A0 80 encodes a lone surrogate; each becomes one U+FFFD,
    // three bytes for one character. The literal is split because "\xffb" would read as a single
    // escape.
    jstring bad = engine::JniTransport::toJava(env, "a\xff"
                                                    "b\xed\xa0\x80");
    EXPECT_EQ(engine::JniTransport::fromJava(env, bad), "a\xEF\xBF\xBD"
                                                        "b\xEF\xBF\xBD");
}

TEST_F(JniTransportTest, SharingBuildsAndStartsTheIntentWithItsTextAndFile) {
    auto& bridge = engine::NativeBridge::of(*e);
    ASSERT_TRUE(bridge.transport()->share(
        {"看我的成绩", "SUBJECT", "/data/sniper/2026-12-25-073005.png", "image/png"}));
    ASSERT_TRUE(bridge.transport()->share({"Twelve Rooftops", "", {}, "text/plain"}));
    // With a file, the type is set twice and the later image/png holds. The second share has an
    // empty subject and no file, so neither extra is put.
    EXPECT_EQ(recorded(), "onReady \n"
                          "startActivity setAction android.intent.action.SEND; "
                          "putExtra android.intent.extra.STREAM file:///data/sniper/2026-12-25-073005.png; "
                          "setType text/plain; putExtra android.intent.extra.TEXT 看我的成绩; "
                          "putExtra android.intent.extra.SUBJECT SUBJECT; setType image/png\n"
                          "startActivity setAction android.intent.action.SEND; setType text/plain; "
                          "putExtra android.intent.extra.TEXT Twelve Rooftops");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniTransportTest, TheDeviceLanguageIsJavasDefaultLocale) {
    // The default locale belongs to the shared VM and outlasts this test, so a test that depends
    // on it must set its own.
    auto setDefault = [&](const char* tag) {
        jclass locale = env->FindClass("java/util/Locale");
        jobject made = env->CallStaticObjectMethod(
            locale,
            env->GetStaticMethodID(locale, "forLanguageTag", "(Ljava/lang/String;)Ljava/util/Locale;"),
            env->NewStringUTF(tag));
        env->CallStaticVoidMethod(
            locale, env->GetStaticMethodID(locale, "setDefault", "(Ljava/util/Locale;)V"), made);
    };
    setDefault("zh-Hant-TW");
    EXPECT_EQ(engine::JniTransport::deviceLanguage(env), "zh-Hant-TW");
    EXPECT_EQ(LanguageManager::of(engine::JniTransport::deviceLanguage(env)), Language::Chinese);
    setDefault("de-DE");
    EXPECT_EQ(engine::JniTransport::deviceLanguage(env), "de-DE");
    EXPECT_EQ(LanguageManager::of(engine::JniTransport::deviceLanguage(env)), Language::English);
}
