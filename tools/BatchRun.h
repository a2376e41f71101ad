// The whole of one tq58-batch run, from its arguments to its exit status,
// apart from the process: main hands it the arguments as UTF-8 and its
// standard streams. A test driver runs it over many files in one process.
#pragma once

#include <cstdio>
#include <span>
#include <string>

// args[0] is the program's name. Writes the tally to out and what went wrong
// to err; returns the exit status.
int RunBatch(std::span<const std::string> args, std::FILE* out, std::FILE* err);
