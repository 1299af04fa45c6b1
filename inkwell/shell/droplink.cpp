#include "inkwell/shell/droplink.h"

#include "common/pathtext.h"

QString DropRelativePath(const QString &workingCopyPath, const QString &droppedPath)
{
    // Paths here already use "/"; a backslash is part of a file name and stays.
    return MakeRelativePath(workingCopyPath, droppedPath);
}

QString DropLinkText(DropKind kind, const QString &rel, const QString &name, bool caretInsideTag)
{
    const QString quoted = u'"' + rel + u'"';
    if (caretInsideTag)
        return quoted;
    switch (kind) {
    case DropKind::Link:
        return "<A HREF=" + quoted + ">*</A>";
    case DropKind::Image:
        return "<IMG SRC=" + quoted + " ALT=\"" + name + "\">";
    case DropKind::Embed:
        return "<EMBED SRC=" + quoted + " LOOP=\"infinite\" > ";
    }
    return {};
}
