// Answers the plan editor's modal boxes as a user would, and remembers what
// they said and asked.
#pragma once

#include "editing/editor_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace l5::test {

struct ToldNotice {
  editing::Notice notice;
  std::string text;
};

class FakeEditorDialogs : public editing::EditorDialogs {
 public:
  std::deque<bool> answers;  ///< to questions: true for Да
  std::deque<std::optional<std::string>> fileAnswers;

  std::vector<ToldNotice> told;
  std::vector<std::string> questions;
  std::vector<editing::ExportKind> exportsAsked;
  int flashPathsAsked = 0;

  void Tell(editing::Notice notice, const std::string& text) override {
    told.push_back({notice, text});
  }

  bool Ask(const std::string& question) override {
    questions.push_back(question);
    if (answers.empty()) {
      ADD_FAILURE() << "an unexpected question: " << question;
      return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<std::string> AskFlashPath() override {
    ++flashPathsAsked;
    return NextFile();
  }

  std::optional<std::string> AskExportPath(editing::ExportKind kind) override {
    exportsAsked.push_back(kind);
    return NextFile();
  }

 private:
  std::optional<std::string> NextFile() {
    if (fileAnswers.empty()) {
      ADD_FAILURE() << "an unexpected file dialog";
      return std::nullopt;
    }
    std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
};

}  // namespace l5::test
