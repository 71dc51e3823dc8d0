// The system calls through which the file-system unit reaches files on
// Windows: every call of its reads and saves goes through this one table. A
// test replaces single ones to make a chosen step fail as the system would,
// or to learn or choose what a save does (the name it draws, the moment it
// writes); the program never changes them. The table also holds what the
// saves remember between saves (save_memory.h).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <aclapi.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "host_mode.h"
#include "save_memory.h"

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
  decltype(&::GetFileInformationByHandleEx) getFileInformationByHandleEx = &::GetFileInformationByHandleEx;
  decltype(&::GetFileType) getFileType = &::GetFileType;
  decltype(&::GetFileSizeEx) getFileSizeEx = &::GetFileSizeEx;
  decltype(&::GetCurrentProcessId) getCurrentProcessId = &::GetCurrentProcessId;
  decltype(&::GetFinalPathNameByHandleW) getFinalPathNameByHandle = &::GetFinalPathNameByHandleW;
  // The host's own calls under Wine on Linux, for the files' mode bits.
  HostFileCalls host = hostCallsOfThisSystem();
  // The random part of the next temporary name (drawn from `memory`).
  std::uint64_t (*nameBits)(save_detail::SaveMemory& memory) = [](save_detail::SaveMemory& memory) {
    return memory.nextNameBits();
  };

  // What the saves through this table remember; a fresh table starts afresh.
  std::shared_ptr<save_detail::SaveMemory> memory = std::make_shared<save_detail::SaveMemory>();
};

// The calls in use, process-wide like the files they reach.
WindowsFileCalls& windowsFileCalls();

// The name a handle's file finally has: links (Windows links, and under
// Wine the host's symbolic links) resolved and every letter in the case the
// file system keeps, in the usual form where that is short enough for every
// call. `fallback` when the system cannot say.
std::filesystem::path finalPathOf(HANDLE h, const std::filesystem::path& fallback);

}  // namespace kve
