#pragma once
// Writing and reading whole files in tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace varnook::test {

// Creates the file's folders as needed.
inline void WriteTestFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes a file the test then runs as a program.
inline void WriteTestProgram(const QString &path, const QByteArray &bytes)
{
    WriteTestFile(path, bytes);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

// Empty when the file cannot be read.
inline QByteArray ReadTestFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace varnook::test
