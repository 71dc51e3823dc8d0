// The system calls through which the file-system unit reaches files on
// Windows. A test replaces single ones to make a chosen step fail as the
// system would; the program never changes them.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <aclapi.h>

#include <filesystem>

namespace kve {

struct WindowsFileCalls {
  decltype(&::CreateFileW) createFile = &::CreateFileW;
  decltype(&::ReadFile) readFile = &::ReadFile;
  decltype(&::WriteFile) writeFile = &::WriteFile;
  decltype(&::FlushFileBuffers) flushFileBuffers = &::FlushFileBuffers;
  decltype(&::CloseHandle) closeHandle = &::CloseHandle;
  decltype(&::GetFileAttributesW) getFileAttributes = &::GetFileAttributesW;
  decltype(&::GetSecurityInfo) getSecurityInfo = &::GetSecurityInfo;
  decltype(&::SetFileInformationByHandle) setFileInformationByHandle = &::SetFileInformationByHandle;
  decltype(&::DeleteFileW) deleteFile = &::DeleteFileW;
  decltype(&::CreateDirectoryW) createDirectory = &::CreateDirectoryW;
  decltype(&::FindFirstFileExW) findFirstFile = &::FindFirstFileExW;
  decltype(&::FindNextFileW) findNextFile = &::FindNextFileW;
  decltype(&::FindClose) findClose = &::FindClose;
};

// The calls in use, process-wide like the files they reach.
WindowsFileCalls& windowsFileCalls();

// The name a handle's file finally has: links (Windows links, and under
// Wine the host's symbolic links) resolved and every letter in the case the
// file system keeps, in the usual form where that is short enough for every
// call. `fallback` when the system cannot say.
std::filesystem::path finalPathOf(HANDLE h, const std::filesystem::path& fallback);

}  // namespace kve
