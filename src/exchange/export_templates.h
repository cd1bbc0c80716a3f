#pragma once

#include <QString>

// The templates of the web-page exports ("plain.htm", "dynamic.htm") and how the generated
// markup goes into them.

inline constexpr const char* kExportPageTitle = "My Bookmarks";

// The template file's text, read in the system code page. Throws TExportError naming the
// template when it is missing or cannot be read.
QString LoadExportTemplate(const QString& path);

// Replaces, each over the whole result of the step before, every "{%EXPORTLINES%}" by the
// markup, every "{%EXPORTINFO%}" by the product line and every "{%TITLE%}" by the title;
// so a placeholder inside an exported title is replaced too.
QString FillExportTemplate(const QString& templateText, const QString& exportLines);

// Copies the shipped templates that the templates folder lacks into it (a first start).
QStringList InstallShippedTemplates(const QString& shippedFolder, const QString& tmpFolder);
