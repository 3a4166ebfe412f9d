#pragma once
// The application-wide exception handler: installing it and reporting to it.

#include "Errors.h"

#include <exception>
#include <functional>

// The application-wide exception handler. The application object routes every exception that escapes an
// event handler here; code that must go on after a failure (the reply assembly) reports it directly.
using ApplicationExceptionHandler = std::function<void(const KeltaError &)>;

void setApplicationExceptionHandler(ApplicationExceptionHandler handler);

// Hands the exception to the installed handler. A std::exception that is not one of ours arrives as a
// KeltaError of class "Exception" with its what() text. Never throws.
void reportException(const std::exception &error) noexcept;

// Rethrows the exception and reports it; for catch (...) blocks.
void reportCurrentException() noexcept;
