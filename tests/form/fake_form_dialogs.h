// Answers the window's modal boxes as a user would, and remembers what they
// were asked.
#pragma once

#include "form/screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace l5::test {

// Plays the user at the form's modal boxes. A test queues answers first, each call records its
// question and takes the front answer, and the test then reads the records. A question with no
// answer queued fails the test, yet still returns a cancelling answer so that the form can go on.
struct AskedFile {
  FileDialogPurpose purpose;
  std::string startFile;
};

struct ShownReport {
  std::string caption;
  std::string text;
};

class FakeFormDialogs : public FormDialogs {
 public:
  // A nullopt entry is a dialog the user cancels, which is not the same as an empty queue.
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<SaveAnswer> saveAnswers;

  std::vector<AskedFile> fileDialogs;
  int saveQuestions = 0;
  std::vector<ShownReport> reports;  ///< error reports and "Application Error" boxes

  std::optional<std::string> ChooseFile(FileDialogPurpose purpose,
                                        const std::string& startFile) override {
    fileDialogs.push_back({purpose, startFile});
    if (fileAnswers.empty()) {
      ADD_FAILURE() << "an unexpected file dialog";
      return std::nullopt;
    }
    std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }

  SaveAnswer AskToSave() override {
    ++saveQuestions;
    if (saveAnswers.empty()) {
      ADD_FAILURE() << "an unexpected question";
      return SaveAnswer::Cancel;
    }
    const SaveAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }

  void ShowErrorReport(const std::string& caption, const std::string& text) override {
    reports.push_back({caption, text});
  }

  // Shares the list with ShowErrorReport, so the fixed caption is what tells the two kinds of box
  // apart.
  void ShowApplicationError(const std::string& text) override {
    reports.push_back({"Application Error", text});
  }
};

}  // namespace l5::test
