#pragma once
// The hall screens that the lobby does not open itself, driven over a signed-in lobby against the
// login-server stand-in: typing into their boxes, tapping their buttons, reading what went out.

#include "HallFixture.h"
#include "Screenshot.h"

#include "core/PromptLayer.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace halltest {

class ScreensFixture : public HallFixture {
protected:
    void SetUp() override
    {
        HallFixture::SetUp();
        // Texts are measured as they will be drawn in the pictures.
        engine::installPangoTextMeasure();
        startApp();
        signIn(3);
        UserInfo::instance()->m_strAccount = "player01";
    }

    void TearDown() override
    {
        for (const std::string& line : logs.lines()) {
            for (const std::string& secret : secrets) {
                EXPECT_EQ(line.find(secret), std::string::npos) << "secret in the log: " << line;
            }
        }
        // Nor in any plain file the client wrote (the sealed store is not plain).
        const std::string root = engine::FileUtils::getInstance()->getWritablePath();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.rfind("SecureStore", 0) == 0) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& secret : secrets) {
                EXPECT_EQ(content.find(secret), std::string::npos) << "secret in " << entry.path();
            }
        }
        HallFixture::TearDown();
    }

    static engine::ui::EditBox* box(engine::ui::Widget* root, int tag)
    {
        return dynamic_cast<engine::ui::EditBox*>(widget(root, tag));
    }

    // Types into the box as the keyboard would, after emptying it.
    static void type(engine::ui::Widget* root, int tag, const std::string& text)
    {
        engine::ui::EditBox* b = box(root, tag);
        ASSERT_NE(b, nullptr) << "no box " << tag;
        b->setText("");
        b->insertText(text);
    }

    static void tap(engine::ui::Widget* root, int tag)
    {
        engine::ui::Widget* w = widget(root, tag);
        ASSERT_NE(w, nullptr) << "no widget " << tag;
        ASSERT_TRUE(testsupport::tapWidget(w)) << "tap on " << tag << " went nowhere";
        testsupport::runFrames(1);
    }

    // The picture without a prompt over it.
    static void shoot(const std::string& name)
    {
        PromptLayer::hideModal();
        shootScreen(name);
    }

    static std::string promptText()
    {
        return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : "";
    }

    static std::string textOf(engine::ui::Widget* root, int tag)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(widget(root, tag));
        return text != nullptr ? text->getString() : "<none>";
    }

    // The payload of the n-th request of that kind (1 = first), once it has arrived.
    std::vector<std::uint8_t> request(HallCommand command, std::size_t n = 1)
    {
        if (!login.waitForRequests(command, n, 5.0)) {
            ADD_FAILURE() << "request " << command.mainId << "/" << command.subId << " #" << n << " never came";
            return {};
        }
        return login.requests(command)[n - 1].payload;
    }

    // A reply from the server, pushed now; frames run until it has shown its effect.
    void replyNow(HallCommand command, const std::vector<std::uint8_t>& payload, const std::function<bool()>& handled)
    {
        ASSERT_TRUE(login.push(command, payload));
        EXPECT_TRUE(testsupport::runFramesUntil(handled)) << "reply " << command.mainId << "/" << command.subId;
    }

    template <typename Record>
    static std::vector<std::uint8_t> bytes(const Record& record)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
        return std::vector<std::uint8_t>(p, p + sizeof record);
    }

    std::vector<std::string> secrets;
};

} // namespace halltest
