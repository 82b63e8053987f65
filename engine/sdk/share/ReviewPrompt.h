#pragma once

namespace engine::sdk {

/// The platform's store review prompt. The desktop stand-in logs and counts the requests.
class ReviewPrompt {
public:
    static void Open();
    static int openCount();
    static void ClearForTests();
};

}  // namespace engine::sdk
