/*
 * Turns a loaded page into lines of plain text. PageViewsScript gives JavaScript that is run in
 * the page and returns one object holding html, text, links, images, fields, scripts and
 * properties. PageViewLines takes that object as a QVariant and formats the part one view asks
 * for, so a single run of the script can serve all the views. The keys written by the script and
 * those read here must stay the same, because a missing key raises no error.
 */
#include "web/page_views.h"

#include <QVariantMap>

namespace {

QStringList textsOf(const QVariantMap& collected, const char* key)
{
    QStringList lines;
    const QVariantList items = collected.value(QString::fromLatin1(key)).toList();
    for (const QVariant& item : items)
        lines << item.toString();
    return lines;
}

QStringList linesOfText(const QString& text)
{
    // The pairs must go first: with single \r replaced before them, "a\r\nb" would become three
    // lines, the middle one empty. Empty text gives one empty line, not none.
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

} // namespace

QString PageViewsScript()
{
    // A password's value is left out within the page itself and null is sent in its place. A field
    // without a name falls back to its id.
    return QStringLiteral(R"JS((function () {
  var d = document, root = d.documentElement;
  var r = { html: root ? root.outerHTML : '', text: root ? root.innerText : '',
            links: [], images: [], fields: [], scripts: [], properties: [] };
  for (var i = 0; i < d.links.length; ++i) r.links.push(d.links[i].href);
  for (var i = 0; i < d.images.length; ++i) r.images.push(d.images[i].src);
  var fields = d.querySelectorAll('input, select, textarea, button');
  for (var i = 0; i < fields.length; ++i) {
    var f = fields[i], type = (f.type || '').toLowerCase();
    r.fields.push({ tag: f.tagName.toLowerCase(), type: type, name: f.name || f.id || '',
                    value: type === 'password' ? null : String(f.value || '') });
  }
  for (var i = 0; i < d.scripts.length; ++i) {
    var s = d.scripts[i];
    r.scripts.push(s.src ? s.src : '(inline, ' + s.text.length + ' characters)');
  }
  r.properties = [['Title', d.title], ['URL', d.URL], ['Domain', d.domain], ['Referrer', d.referrer],
                  ['Last modified', d.lastModified], ['Character set', d.characterSet],
                  ['Content type', d.contentType], ['Compatibility mode', d.compatMode],
                  ['Ready state', d.readyState], ['Cookie', d.cookie]];
  return r;
})())JS");
}

QStringList PageViewLines(const QVariant& collected, TPageView view)
{
    if (collected.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = collected.toMap();
    switch (view) {
    case TPageView::Html:
        return linesOfText(map.value(QStringLiteral("html")).toString());
    case TPageView::Text:
        return linesOfText(map.value(QStringLiteral("text")).toString());
    case TPageView::Links:
        return textsOf(map, "links");
    case TPageView::Images:
        return textsOf(map, "images");
    case TPageView::Fields: {
        QStringList lines;
        for (const QVariant& item : map.value(QStringLiteral("fields")).toList()) {
            const QVariantMap field = item.toMap();
            QString line = field.value(QStringLiteral("tag")).toString();
            const QString type = field.value(QStringLiteral("type")).toString();
            if (!type.isEmpty())
                line += QStringLiteral(" (") + type + QLatin1Char(')');
            line += QStringLiteral(" name=") + field.value(QStringLiteral("name")).toString();
            const QVariant value = field.value(QStringLiteral("value"));
            // Null marks a password, giving for example "input (password) name=pin
            // value=(hidden)".
            line += value.isNull() ? QStringLiteral(" value=(hidden)") : QStringLiteral(" value=") + value.toString();
            lines << line;
        }
        return lines;
    }
    case TPageView::Properties: {
        QStringList lines;
        for (const QVariant& item : map.value(QStringLiteral("properties")).toList()) {
            const QVariantList pair = item.toList();
            if (pair.size() == 2)
                lines << pair.at(0).toString() + QStringLiteral(": ") + pair.at(1).toString();
        }
        // Scripts have no view of their own, so they follow the properties.
        for (const QString& script : textsOf(map, "scripts"))
            lines << QStringLiteral("Script: ") + script;
        return lines;
    }
    }
    return {};
}

QString CappedMessageText(const QString& text)
{
    // The cap counts UTF-16 units of the page's text, not the mark added after it: 20000 come back
    // unchanged, 20001 come back as 20000 plus a line break and the ellipsis.
    if (text.size() <= kMessageTextCap)
        return text;
    return text.left(kMessageTextCap) + QStringLiteral("\n…");
}
