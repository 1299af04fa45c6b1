#pragma once

#include <QString>

// What a dropped file becomes in the source box.
enum class DropKind { Link, Image, Embed };

// The relative path from the document (its working copy, which lies beside it) to the dropped
// file, with "/" separators: "./a.png", "./img/a.png", "../site/b.htm". Empty when there is
// none (no document open).
QString DropRelativePath(const QString &workingCopyPath, const QString &droppedPath);

// The text a dropped file inserts, given its relative path rel and its listed name:
// Link  -> <A HREF="rel">*</A>
// Image -> <IMG SRC="rel" ALT="name">
// Embed -> <EMBED SRC="rel" LOOP="infinite" >  (with a blank after ">")
// and, whatever the kind, only "rel" in double quotes when the caret stands inside a tag.
QString DropLinkText(DropKind kind, const QString &rel, const QString &name, bool caretInsideTag);
