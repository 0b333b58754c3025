// The errors of the conversion and of plan authoring, worded for l5s's user
// in the current language (cli/messages.h).
#pragma once

#include "conversion/errors.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace l5 {

/// A failed file operation from its parts. In English exactly FailureText.
std::string FileFailureText(const FileFailure& failure);

/// What `error` tells the user. In English it is what() as the libraries
/// word it; in Russian a file error is worded from its parts, and an error
/// whose details exist only in English (a damaged file, a town not found)
/// gets a Russian sentence before them.
std::string ErrorText(const std::exception& error);

/// An error l5s itself words, already in the user's language.
class WordedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace l5
