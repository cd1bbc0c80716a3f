#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <ctime>
#include <vector>

// The least work any load of a database file must do: read the file and run AES-128-CTR and
// HMAC-SHA1 over its bytes, as the openssl command would, straight through OpenSSL's EVP in
// 256 KiB pieces into one reused buffer (no parsing, nothing kept). The key is derived the
// same way a load derives it. Returns a checksum so the work cannot be optimised away.
unsigned CipherFloor(const QString& path, const QByteArray& keyText);

// CPU time of the calling thread and wall time, taken in laps.
class TCostClock {
public:
    TCostClock() { Reset(); }
    // Appends the seconds since the last lap (or construction) and starts the next lap.
    void Lap(std::vector<double>& cpu, std::vector<double>& wall)
    {
        const double cpuNow = ThreadCpu();
        const auto wallNow = std::chrono::steady_clock::now();
        cpu.push_back(cpuNow - m_cpu);
        wall.push_back(std::chrono::duration<double>(wallNow - m_wall).count());
        m_cpu = cpuNow;
        m_wall = wallNow;
    }

private:
    void Reset()
    {
        m_cpu = ThreadCpu();
        m_wall = std::chrono::steady_clock::now();
    }
    static double ThreadCpu()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    double m_cpu = 0;
    std::chrono::steady_clock::time_point m_wall;
};
