// The small system queries behind the machine description of the run log.
#pragma once

#include <string>

struct CpuInfo {
  char szBrand[256] = {};
  char szVendor[256] = {};
  int bMMX = 0, bSSE = 0, bSSE2 = 0, b3DNowExt = 0, b3DNow = 0;
  double dClock = 0;  // Hz
};

// The operating-system line: distribution and kernel.
std::string GetOsName();
// The version pair the program compares with: this system behaves as a current one (10.0).
void GetWindowsVersion(int* major, int* minor);
bool IsWindowsVersionAtLeast(int major, int minor);
// The display driver's interface version: 9, as on every current system.
int GetDisplayDriverDdiVersion();
void GetCpuInfo(CpuInfo& info);
// The processor clock in Hz from the time-stamp counter (0 where there is none); measured once
// per run, over 10 ms of the monotonic clock.
double MeasureCpuClock();
// Free bytes for this user on the file system of `root` (null: the working folder), capped at
// 2147483647; 0 when it cannot be read.
int GetDiskFreeBytes(const char* root);
