#include "core/check/page_check.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace webtrel::check {
namespace {

// One Tidy document at a time: making one sets the library's message language, which all
// documents share, and a check on the worker may meet a tidy in the window's thread.
std::mutex gTidyInUse;

struct DocDeleter {
    void operator()(TidyDoc doc) const { tidyRelease(doc); }
};
using DocPtr = std::unique_ptr<std::remove_pointer_t<TidyDoc>, DocDeleter>;

struct Collector {
    std::vector<Row> rows;
    std::string doctypeGiven; // the public identifier, when the DOCTYPE has one
};

Bool TIDY_CALL OnMessage(TidyMessage message) {
    auto* into = static_cast<Collector*>(tidyGetAppData(tidyGetMessageDoc(message)));
    const char* text = tidyGetMessageDefault(message);
    Row row;
    switch (tidyGetMessageLevel(message)) {
    case TidyWarning:
        row.kind = Kind::Warning;
        break;
    case TidyAccess:
        row.kind = Kind::Access;
        break;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        row.kind = Kind::Error;
        break;
    case TidyInfo:
        if (std::strcmp(tidyGetMessageKey(message), "STRING_DOCTYPE_GIVEN") == 0 && text) {
            const std::string_view given(text);
            const size_t open = given.find('"'), close = given.rfind('"');
            if (open != std::string_view::npos && close > open)
                into->doctypeGiven = given.substr(open + 1, close - open - 1);
        }
        return no;
    default: // summaries and the like: the rows say it all
        return no;
    }
    // Tidy can place a message before the line's start ("<!----" left open: column -2).
    row.line = std::max(0, tidyGetMessageLine(message));
    row.column = std::max(0, tidyGetMessageColumn(message));
    row.message = text ? text : "";
    into->rows.push_back(std::move(row));
    return no; // nothing to Tidy's own error output
}

// The same options for checking and tidying, so that the messages of a check are the ones a
// tidy starts from. Beyond what Tidy does by default, nothing the author wrote is dropped or
// rewritten only because Tidy prefers another form: empty elements (icon fonts use them),
// nested divs and spans, addresses, entities, no-break spaces and script text stay.
DocPtr NewDoc(Collector& collector) {
    DocPtr doc(tidyCreate());
    TidyDoc d = doc.get();
    tidySetAppData(d, &collector);
    tidySetMessageCallback(d, OnMessage);
    tidySetCharEncoding(d, "utf8");
    tidyOptSetBool(d, TidyQuiet, yes);
    tidyOptSetBool(d, TidyShowWarnings, yes);
    tidyOptSetInt(d, TidyShowErrors, INT_MAX); // every message, not Tidy's first six
    tidyOptSetInt(d, TidyTabSize, 1);          // columns count a tab as one character
    tidyOptSetBool(d, TidyKeepTabs, yes);
    tidyOptSetBool(d, TidyDropEmptyElems, no);
    tidyOptSetBool(d, TidyDropEmptyParas, no);
    tidyOptSetInt(d, TidyMergeDivs, TidyNoState);
    tidyOptSetInt(d, TidyMergeSpans, TidyNoState);
    tidyOptSetBool(d, TidyFixUri, no);
    tidyOptSetBool(d, TidyFixBackslash, no);
    tidyOptSetBool(d, TidyPreserveEntities, yes);
    tidyOptSetBool(d, TidyQuoteNbsp, no);
    tidyOptSetBool(d, TidyEscapeScripts, no);
    return doc;
}

// Parses and repairs `text`; false when Tidy could not make a document of it. With
// `keepNoDoctype`, a page without a DOCTYPE is written without one: Tidy would add
// "<!DOCTYPE html>", which takes a browser out of quirks mode and can change how it looks.
bool Run(TidyDoc doc, std::string_view text, bool keepNoDoctype) {
    // Read straight from the text: Tidy's own buffer source costs more per byte, which
    // on a large page is most of what the library costs beyond the tidy program.
    struct Source {
        const unsigned char* start;
        const unsigned char* at;
        const unsigned char* end;
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    Source source{bytes, bytes, bytes + text.size()};
    TidyInputSource input;
    tidyInitSource(
        &input, &source,
        [](void* data) -> int {
            auto* s = static_cast<Source*>(data);
            return s->at < s->end ? *s->at++ : int(EndOfStream);
        },
        [](void* data, byte) {
            auto* s = static_cast<Source*>(data);
            if (s->at > s->start)
                --s->at;
        },
        [](void* data) -> Bool {
            const auto* s = static_cast<const Source*>(data);
            return s->at < s->end ? no : yes;
        });
    if (tidyParseSource(doc, &input) < 0)
        return false;
    if (keepNoDoctype) {
        bool doctype = false;
        for (TidyNode node = tidyGetChild(tidyGetRoot(doc)); node; node = tidyGetNext(node))
            doctype = doctype || tidyNodeGetType(node) == TidyNode_DocType;
        if (!doctype)
            tidyOptSetValue(doc, TidyDoctype, "omit");
    }
    return tidyCleanAndRepair(doc) >= 0 && tidyRunDiagnostics(doc) >= 0;
}

Result Finish(Collector&& collector, bool read) {
    Result result;
    if (!read) {
        result.unreadable = true;
        result.rows.push_back({Kind::Error, 0, 0, "Tidy could not read this page."});
        return result;
    }
    result.rows = std::move(collector.rows);
    // "-//W3C//DTD HTML 4.01 Transitional//EN" is checked as "HTML 4.01 Transitional".
    const std::string& given = collector.doctypeGiven;
    const size_t dtd = given.find("//DTD ");
    if (given.empty())
        result.checkedAs = "HTML5";
    else if (dtd == std::string::npos)
        result.checkedAs = given;
    else
        result.checkedAs = given.substr(dtd + 6, given.find("//", dtd + 6) - (dtd + 6));
    return result;
}

} // namespace

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Error:
        return "error";
    case Kind::Warning:
        return "warning";
    case Kind::Access:
        return "access";
    }
    return "";
}

Result CheckPage(std::string_view utf8) {
    const std::lock_guard lock(gTidyInUse);
    Collector collector;
    const DocPtr doc = NewDoc(collector);
    const bool read = Run(doc.get(), utf8, false);
    return Finish(std::move(collector), read);
}

Tidied TidyPage(std::string_view utf8, LineBreak lineBreak) {
    const std::lock_guard lock(gTidyInUse);
    Collector collector;
    const DocPtr doc = NewDoc(collector);
    TidyDoc d = doc.get();
    tidyOptSetInt(d, TidyIndentContent, TidyAutoState);
    tidyOptSetInt(d, TidyIndentSpaces, 2);
    tidyOptSetInt(d, TidyWrapLen, 0);
    tidyOptSetBool(d, TidyMark, no);
    tidyOptSetInt(d, TidyOutputBOM, TidyNoState); // the document holds its mark apart
    tidyOptSetInt(d, TidyNewline,
                  lineBreak == LineBreak::CrLf ? TidyCRLF
                  : lineBreak == LineBreak::Cr ? TidyCR
                                               : TidyLF);
    const bool read = Run(d, utf8, true);
    Tidied out;
    if (read) {
        TidyBuffer buffer;
        tidyBufInit(&buffer);
        // With an error Tidy writes nothing (it would drop what it cannot place).
        if (tidyErrorCount(d) == 0 && tidySaveBuffer(d, &buffer) >= 0)
            out.text.emplace(reinterpret_cast<const char*>(buffer.bp), buffer.size);
        tidyBufFree(&buffer);
    }
    out.before = Finish(std::move(collector), read);
    return out;
}

size_t LineCount(std::string_view text) {
    size_t lines = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            ++lines;
        else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            ++lines;
    }
    return lines;
}

} // namespace webtrel::check
