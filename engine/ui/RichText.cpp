/*
 * Turns text with colour tags into runs of one colour in three passes: tokenize cuts the string
 * into plain text and candidate tags, match pairs opening tags with closing ones, and Parse walks
 * the tokens with a stack of colours. Tokens are views into the caller's string, which must
 * outlive the parse, while the runs own copies. Strip goes through Parse, so both agree on what
 * counts as a tag.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {

struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string_view raw;
    Color color;
    bool matched = false;
};

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t textStart = 0, i = 0;
    auto flushText = [&](size_t end) {
        if (end > textStart) out.push_back({Token::Text, s.substr(textStart, end - textStart), Color()});
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        size_t close = s.find('>', i);
        // With no '>' ahead, no later tag can be complete either, so the remainder is flushed as
        // text.
        if (close == std::string_view::npos) break;
        std::string_view tag = s.substr(i, close - i + 1);
        if (tag == "</color>") {
            flushText(i);
            out.push_back({Token::Close, tag, Color()});
            i = textStart = close + 1;
            continue;
        }
        constexpr std::string_view kOpen = "<color=";
        if (tag.size() > kOpen.size() + 1 && tag.substr(0, kOpen.size()) == kOpen) {
            std::string_view value = tag.substr(kOpen.size(), tag.size() - kOpen.size() - 1);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            Color c;
            if (value.find_first_of("<> ") == std::string_view::npos && Color::TryParseHtmlString(value, c)) {
                flushText(i);
                out.push_back({Token::Open, tag, c});
                i = textStart = close + 1;
                continue;
            }
        }
        // Steps past the '<' alone, not up to the '>', so a real tag that begins inside this span
        // still gets its own try.
        ++i;
    }
    flushText(s.size());
    return out;
}

// A closing tag pairs with the nearest opening tag still waiting. With two openings and one
// closing, the inner pair matches and the outer opening stays unmatched, so Parse prints it.
void match(std::vector<Token>& tokens) {
    std::vector<size_t> stack;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            stack.push_back(i);
        } else if (tokens[i].kind == Token::Close && !stack.empty()) {
            tokens[i].matched = tokens[stack.back()].matched = true;
            stack.pop_back();
        }
    }
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(std::string_view text, const Color& baseColor) {
    std::vector<Token> tokens = tokenize(text);
    match(tokens);
    std::vector<Run> runs;
    // The base colour stays at the bottom: only matched tags push and pop, and those are balanced.
    std::vector<Color> colors{baseColor};
    auto append = [&](std::string_view part) {
        if (part.empty()) return;
        if (!runs.empty() && runs.back().color == colors.back()) {
            runs.back().text.append(part);
        } else {
            runs.push_back({std::string(part), colors.back()});
        }
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Text || !t.matched) {
            append(t.raw);
        } else if (t.kind == Token::Open) {
            colors.push_back(t.color);
        } else {
            colors.pop_back();
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const Run& r : Parse(text, Color::white)) out += r.text;
    return out;
}

}  // namespace engine
