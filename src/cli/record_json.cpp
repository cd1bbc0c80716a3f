/*
 * Turns one bookmark record into a line of JSON through a single chain of TJsonWriter calls. The
 * order of the calls is the order of the keys in the output, so moving one changes what a reader
 * of the lines sees.
 */
#include "cli/record_json.h"

#include "cli/json_writer.h"
#include "store/my_bookmark_item.h"

// The temporary writer opens the object when it is constructed, and the closing brace and newline
// come from End alone. Key and member names do not always match: MOTE carries Note and BMCL
// carries vsColor.
void AppendRecordLine(QByteArray& out, const TMyBookmarkItem& r)
{
    TJsonWriter(out)
        .Number("BMID", r.ID)
        .Number("TYPE", r.RootType)
        .Number("ROOT", r.RootID)
        .Flag("DELIT", r.Deleted)
        .Date("CREATE", r.Created)
        .Date("VISITED", r.Visited)
        .Date("VISDAGO", r.VisitedAgo)
        .Date("MODIFIED", r.Modified)
        .Text("TITLE", r.Title)
        .Text("URL", r.URL)
        .Text("MOTE", r.Note)
        .Text("KEYS", r.Keywords)
        .Text("LOGIN", r.Login)
        .Text("PASSWORD", r.Password)
        .Text("ICON", r.IconFile)
        .Text("BROWSER", r.Browser)
        .Text("HKEY", r.Hotkey)
        .Number("RATING", r.Rating)
        .Number("VISITS", r.Visits)
        .Number("STATUS", r.SiteStatus)
        .Text("BLST", r.vsStyle)
        .Number("BMCL", r.vsColor)
        .Flag("CANOPEN", r.CanOpen)
        .Flag("HOTSITE", r.HotSite)
        .Flag("USEPROXY", r.UseProxy)
        .Text("DESCRIPTION", r.Description)
        .Number("SRCSIZE", r.Size)
        .Number("SAGSIZE", r.SizeAgo)
        .End();
}
