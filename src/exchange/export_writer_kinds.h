/*
 * Declares the factories MakeExportWriter chooses from, each returning a writer that the caller
 * owns.
 */
#pragma once

#include "exchange/export_writer.h"

// The writers of each family, for MakeExportWriter.
std::unique_ptr<TExportWriter> MakeNetscapeWriter();
std::unique_ptr<TExportWriter> MakeMsnFavoritesWriter();
std::unique_ptr<TExportWriter> MakeOperaWriter();
std::unique_ptr<TExportWriter> MakeShortcutFolderWriter(const TExportContext& context);
std::unique_ptr<TExportWriter> MakePlainTextWriter();
std::unique_ptr<TExportWriter> MakeSpreadsheetWriter(const TExportContext& context);
std::unique_ptr<TExportWriter> MakeXmlWriter(const TExportContext& context);
// Serves both web page formats: MakeExportWriter passes false for WebPage and true for
// DynamicWebPage.
std::unique_ptr<TExportWriter> MakeWebPageWriter(bool dynamic);
