/*
 * Matches a language file's base name to a Qt language and swaps Qt's own translations to it. One
 * translator at most is kept between calls.
 */
#include "settings/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

std::optional<QLocale> LanguageOfFile(const QString& lngFile)
{
    const QString name = QFileInfo(lngFile).completeBaseName();
    // Compares Qt's English language names without regard to case, so "german.lng" matches
    // "German".
    for (int value = QLocale::AnyLanguage + 1; value <= QLocale::LastLanguage; ++value) {
        const auto language = static_cast<QLocale::Language>(value);
        if (language == QLocale::English || language == QLocale::C)
            continue;
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return QLocale(language);
    }
    return std::nullopt;
}

bool InstallQtTranslations(const QString& lngFile)
{
    static std::unique_ptr<QTranslator> installed;
    // The old translator goes first, even if no new one is found, so Qt's texts return to English.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const std::optional<QLocale> language = LanguageOfFile(lngFile);
    if (!language)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt" names the catalogue of every Qt module, "qtbase" the widgets' own.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(*language, QStringLiteral("qt"), QStringLiteral("_"), folder)
        && !translator->load(*language, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Qt does not take ownership, so the static pointer must keep the translator alive.
    installed = std::move(translator);
    return true;
}
