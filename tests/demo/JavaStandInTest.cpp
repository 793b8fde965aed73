// The desktop's stand-in for the application's Java part: the engine's JNI helper calls the
// methods defined on it with their arguments and gets their results; a class or method that is
// not defined is missing, as on a phone whose Java part lacks it.
#include "demo/JavaStandIn.h"

#include "engine/platform/JniHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JavaStandIn, AnswersTheDefinedStaticMethodsAndLacksTheOthers)
{
    demo::JavaStandIn java;
    std::string received;
    java.define("org/example/Device", "describe", "(ILjava/lang/String;)Ljava/lang/String;",
                [&](demo::JavaStandIn& j, const jvalue* args) {
                    received = engine::JniHelper::toUtf8(j.env(), static_cast<jstring>(args[1].l));
                    jvalue out{};
                    out.l = j.newString(std::to_string(args[0].i) + ":" + received);
                    return out;
                });
    java.define("org/example/Device", "count", "()I", [](demo::JavaStandIn&, const jvalue*) {
        jvalue out{};
        out.i = 42;
        return out;
    });
    java.install();
    ASSERT_EQ(engine::JniHelper::getJavaVM(), java.vm());

    // Texts cross as real UTF-16, characters outside the basic plane included.
    const std::string text = "棋牌 \xF0\x9F\x83\x8F";
    EXPECT_EQ(engine::JniHelper::callStaticStringMethod("org/example/Device", "describe",
                                                        "(ILjava/lang/String;)Ljava/lang/String;", 7, text),
              "7:" + text);
    EXPECT_EQ(received, text);
    EXPECT_EQ(engine::JniHelper::callStaticIntMethod("org/example/Device", "count", "()I"), 42);

    EXPECT_FALSE(engine::JniHelper::callStaticIntMethod("org/example/Device", "count", "(I)I", 1).has_value())
        << "another signature is another method";
    EXPECT_FALSE(engine::JniHelper::callStaticIntMethod("org/example/Device", "missing", "()I").has_value());
    EXPECT_FALSE(engine::JniHelper::callStaticBooleanMethod("org/example/Other", "isInstall", "()Z").has_value());
}

TEST(JavaStandIn, ItsEndForgetsItAsTheVm)
{
    {
        demo::JavaStandIn java;
        java.install();
        EXPECT_EQ(engine::JniHelper::getJavaVM(), java.vm());
    }
    EXPECT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    EXPECT_FALSE(engine::JniHelper::callStaticIntMethod("org/example/Device", "count", "()I").has_value());
}

} // namespace
