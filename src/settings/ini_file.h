#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

// An INI text file: "[section]" lines, then "key=value" lines. Section and key names are
// compared without regard to case; blanks around names and values are not part of them.
// Lines the class does not understand (comments, blank lines, keys it is never asked
// about) survive a save untouched. A key written for the first time is appended at the end
// of its section; a new section at the end of the file.
//
// The file is read once when the object is made; changes are kept in memory until
// UpdateFile() writes them (atomically, owner-only, lines ending in CR LF). The text is
// 8-bit in the system code page; a file starting with a UTF-8 byte-order mark is read
// and written as UTF-8.
class EIniFileError : public std::runtime_error {
public:
    explicit EIniFileError(const std::string& what) : std::runtime_error(what) {}
    // A file that could not be read or written: its path and the system's reason.
    EIniFileError(const QString& path, const QString& reason, const std::string& what)
        : std::runtime_error(what), m_path(path), m_reason(reason)
    {
    }

    const QString& Path() const { return m_path; }
    const QString& Reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

class TIniFile {
public:
    // A missing file reads as empty; an unreadable one throws EIniFileError.
    explicit TIniFile(const QString& fileName);

    QString FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    void WriteString(const QString& section, const QString& ident, const QString& value);
    // A value that is not a decimal integer (or "0x" hexadecimal) reads as def.
    int ReadInteger(const QString& section, const QString& ident, int def) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    // True when the value reads as an integer other than 0; written "1" or "0".
    bool ReadBool(const QString& section, const QString& ident, bool def) const;
    void WriteBool(const QString& section, const QString& ident, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // Section names, in file order.
    QStringList ReadSections() const;
    // Key names of a section, in file order.
    QStringList ReadSection(const QString& section) const;
    // "key=value" lines of a section, in file order.
    QStringList ReadSectionValues(const QString& section) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // Writes the file when something changed (or it does not exist yet). Throws
    // EIniFileError when the file cannot be written; the old file is left as it was.
    void UpdateFile();
    bool Modified() const { return m_modified; }

private:
    struct Line {
        QString text;     // the raw line, kept for lines that are not keys
        QString key;      // empty for lines that are not "key=value"
        QString value;
    };
    struct Section {
        QString name;     // empty for the lines before the first section
        bool hasHeader = false;
        QString header;   // the raw "[name]" line
        std::vector<Line> lines;
    };

    void parse(const QString& text);
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static const Line* findKey(const Section& section, const QString& key);
    QString serialize() const;

    QString m_fileName;
    std::vector<Section> m_sections;
    bool m_utf8 = false;
    bool m_modified = false;
    bool m_existed = false;
};
