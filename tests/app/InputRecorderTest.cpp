// The recorder's frame arithmetic: input played by hand at uneven gaps, written as driver
// commands and replayed through the driver, gives the game the same input frame by frame.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/InputRecorder.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MainThreadQueue.h"
#include "tests/engine/scene/SceneFixture.h"

namespace {
using Kind = SdlInputSource::EventKind;

// Checks a round trip: a script of hand events is played through a scripted source and recorded to
// a file, then the file's commands drive a fresh world. In both runs an InputProbe writes one line
// per frame, and the two lists must match. The order matters: the recorder has to be gone before
// the file is read, and the world reset before the replay, because the lines carry frame numbers.
struct HandEvent {
    Kind kind;
    Vector2 at;
};

// What the game sees each frame: the first touch and the escape key.
class InputProbe : public Behaviour {
    LOODASH_COMPONENT("InputProbe")
public:
    // The frame number is written even when there is no input, so an idle frame 3 gives \"3:\" and
    // an event that arrives one frame early or late changes two lines.
    void Update() override {
        std::ostringstream frame;
        frame << Time::frameCount() << ":";
        if (Input::touchCount() > 0) {
            Touch t = Input::GetTouch(0);
            frame << " touch " << static_cast<int>(t.phase) << " at " << t.position.x << ","
                  << t.position.y;
        }
        if (Input::GetKeyDown(KeyCode::Escape)) frame << " escape down";
        if (Input::GetKeyUp(KeyCode::Escape)) frame << " escape up";
        seen->push_back(frame.str());
    }
    std::vector<std::string>* seen = nullptr;
};

class InputRecorderTest : public SceneTest {
protected:
    // Removing a file that does not exist just returns false, so a test that recorded nothing can
    // share this teardown.
    void TearDown() override {
        SceneTest::TearDown();
        MainThreadQueue::SetDeterministic(false);  // the driver's
        std::filesystem::remove(file);
    }

    // The probe holds a bare pointer, so `seen` must outlive every frame that runs while the probe
    // is alive.
    void Probe(std::vector<std::string>& seen) {
        GameObject::Create("Probe")->AddComponent<InputProbe>()->seen = &seen;
    }

    // Plays `script` (frame → events) as the window would, recording every applied event.
    std::vector<std::string> PlayByHand(const std::map<int, std::vector<HandEvent>>& script,
                                        int frames) {
        std::vector<std::string> seen;
        auto source = std::make_shared<ScriptedInputSource>();
        Input::SetSource(source);
        Probe(seen);
        InputRecorder recorder;
        EXPECT_TRUE(recorder.Open(file.string(), {}));
        for (int frame = 1; frame <= frames; ++frame) {
            auto events = script.find(frame);
            // Events are queued before the frame runs, so the probe sees them in the frame whose
            // number the script gives.
            if (events != script.end())
                for (const HandEvent& e : events->second)
                    Queue(*source, e);
            FrameLoop::RunFrame(1 / 60.0f);
            // The window's source reports each event during the input step of its frame.
            if (events != script.end())
                for (const HandEvent& e : events->second)
                    recorder.Record({e.kind, e.at, e.kind == Kind::Scroll ? e.at : Vector2()});
            // Tick() closes the frame, so it comes after that frame's events and also runs on
            // frames without any; those idle frames are what make up the gaps.
            recorder.Tick();
        }
        return seen;
    }

    std::vector<std::string> Replay(int frames) {
        std::vector<std::string> seen;
        Driver driver;
        Probe(seen);
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // Blank lines and lines starting with '#' are not commands, so they are not handed to
            // the driver.
            if (!line.empty() && line[0] != '#') {
                EXPECT_EQ(driver.HandleLine(line)["ok"], true) << line;
            }
        }
        // The recorded commands need not reach the last frame. If they stop at frame 40 of 45,
        // this steps the remaining 5 so that both lists get the same length.
        driver.HandleLine(
            nlohmann::json{{"cmd", "step"}, {"frames", frames - Time::frameCount()}}.dump());
        return seen;
    }

    static void Queue(ScriptedInputSource& source, const HandEvent& e) {
        switch (e.kind) {
            case Kind::PointerDown:
                source.PointerDown(e.at);
                break;
            case Kind::PointerMove:
                source.PointerMove(e.at);
                break;
            case Kind::PointerUp:
                source.PointerUp(e.at);
                break;
            case Kind::KeyDown:
                source.KeyDown(KeyCode::Escape);
                break;
            case Kind::KeyUp:
                source.KeyUp(KeyCode::Escape);
                break;
            case Kind::Scroll:  // `at` holds the notches
                source.Scroll(e.at);
                break;
        }
    }

    // The test's name is part of the file name, so the tests of this fixture do not write over
    // each other's recording.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("loodash-recorded-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
};

// Between the events lie 0, 1, 6, 1, 0, 2 and 22 idle frames. The last touch also lifts at a point
// it was never moved to, so the position of the release itself has to be recorded.
TEST_F(InputRecorderTest, ARecordingReplaysToTheSameInputFrameByFrame) {
    // Gaps of 0, 1 and many frames; the escape key pressed and released as one tap.
    const std::map<int, std::vector<HandEvent>> script = {
        {1, {{Kind::PointerDown, {100, 200}}}},
        {2, {{Kind::PointerMove, {110, 210}}}},
        {4, {{Kind::PointerMove, {130, 250}}}},
        {11, {{Kind::PointerUp, {130, 250}}}},
        {13, {{Kind::KeyDown, {}}}},
        {14, {{Kind::KeyUp, {}}}},
        {17, {{Kind::PointerDown, {500, 900}}}},
        {40, {{Kind::PointerUp, {520, 880}}}},
    };
    const int frames = 45;
    std::vector<std::string> byHand = PlayByHand(script, frames);
    // Without the reset the frame count would run on from 45, and the first probe would still
    // point at a list that belongs to PlayByHand().
    EngineWorld::Reset();
    std::vector<std::string> replayed = Replay(frames);
    // Checked first because two empty lists would also be equal.
    ASSERT_EQ(byHand.size(), static_cast<size_t>(frames));
    EXPECT_EQ(replayed, byHand);
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsRefused) {
    // The path treats the recording's own name as a folder; nothing has created it, so the file
    // cannot be opened.
    InputRecorder recorder;
    EXPECT_FALSE(recorder.Open((file / "missing" / "script.jsonl").string(), {}));
}
}  // namespace
