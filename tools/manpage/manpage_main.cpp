// Writes the manual page from the --help text: the usage lines become the synopsis, the first other paragraph the
// name line and the description, each "Heading:" block a section of tagged entries, and the lines that name the
// player's folders the FILES section.
//   skarnfell_manpage VERSION OUTPUT
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/command_line.h"

namespace {

// The folders as the rule that finds them, not as one player's paths.
const app::PlayerFolders kFolders{
    "$XDG_DATA_HOME/skarnfell (~/.local/share/skarnfell when it is unset)",
    "$XDG_CONFIG_HOME/skarnfell (~/.config/skarnfell when it is unset)",
    "Skarnfell/ in the desktop's picture folder, else $XDG_DATA_HOME/skarnfell/screenshots",
    ""};

using Paragraph = std::vector<std::string>;

std::vector<Paragraph> Paragraphs(const std::string& text) {
    std::vector<Paragraph> paragraphs(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) paragraphs.back().push_back(line);
        else if (!paragraphs.back().empty()) paragraphs.emplace_back();
    }
    if (paragraphs.back().empty()) paragraphs.pop_back();
    return paragraphs;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Backslashes printed as such, a dash that starts an option as a minus sign, no line read as a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\e";
        else if (c == '-' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool NamesAFolder(const Paragraph& p) {
    for (const std::string& line : p)
        for (const std::string* folder : {&kFolders.data, &kFolders.config, &kFolders.screenshots})
            if (line.find(*folder) != std::string::npos) return true;
    return false;
}

bool IsHeadingBlock(const Paragraph& p) {
    return p.size() > 1 && p[0].back() == ':' && p[0][0] != ' ' && p[1][0] == ' ';
}

void Synopsis(std::ostream& out, const Paragraph& p) {
    out << ".SH SYNOPSIS\n";
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::string line = Trim(StartsWith(p[i], "Usage:") ? p[i].substr(6) : p[i]);
        if (i > 0) out << ".br\n";
        if (StartsWith(line, "skarnfell")) out << "\\fBskarnfell\\fR" << Roff(line.substr(9)) << "\n";
        else out << Roff(line) << "\n";
    }
}

// "  term   what it does": the term is set apart from its text by two spaces or more; a line without them goes on
// with the text above it.
void Entries(std::ostream& out, const Paragraph& p) {
    std::string heading = p[0].substr(0, p[0].size() - 1);
    for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out << ".SH " << heading << "\n";
    for (std::size_t i = 1; i < p.size(); ++i) {
        const std::string line = Trim(p[i]);
        const auto gap = line.find("  ");
        if (gap == std::string::npos) {
            out << Roff(line) << "\n";
            continue;
        }
        out << ".TP\n\\fB" << Roff(line.substr(0, gap)) << "\\fR\n" << Roff(Trim(line.substr(gap))) << "\n";
    }
}

// The name line: what the game is, in the words of the help text's first free paragraph.
void NameLine(std::ostream& out, const Paragraph& p) {
    std::string summary = p[0];
    if (!summary.empty() && summary.back() == '.') summary.pop_back();
    if (!summary.empty()) summary[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(summary[0])));
    out << ".SH NAME\nskarnfell \\- " << Roff(summary) << "\n";
}

bool IsFree(const Paragraph& p) { return !StartsWith(p[0], "Usage:") && !IsHeadingBlock(p) && !NamesAFolder(p); }

// The sections in the order of the help text, after the name line.
void Sections(std::ostream& out, const std::vector<Paragraph>& paragraphs) {
    bool described = false, files = false;
    for (const Paragraph& p : paragraphs) {
        if (StartsWith(p[0], "Usage:")) {
            Synopsis(out, p);
        } else if (IsHeadingBlock(p)) {
            Entries(out, p);
        } else if (NamesAFolder(p)) {
            out << (files ? ".PP\n" : ".SH FILES\n");
            for (const std::string& line : p) out << Roff(line) << "\n.br\n";
            files = true;
        } else {
            out << (described ? ".PP\n" : ".SH DESCRIPTION\n");
            for (const std::string& line : p) out << Roff(line) << "\n";
            described = true;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skarnfell_manpage VERSION OUTPUT\n";
        return 2;
    }
    const std::vector<Paragraph> paragraphs = Paragraphs(app::HelpText(kFolders));
    // The name line comes first in a manual page, wherever the help text says it.
    const Paragraph* name = nullptr;
    for (const Paragraph& p : paragraphs)
        if (!name && IsFree(p)) name = &p;
    if (!name) {
        std::cerr << "skarnfell_manpage: the help text has no line saying what the game is\n";
        return 1;
    }
    std::ostringstream page;
    page << ".TH SKARNFELL 6 \"\" \"skarnfell " << argv[1] << "\" \"Games\"\n";
    NameLine(page, *name);
    Sections(page, paragraphs);
    std::ofstream file(argv[2], std::ios::binary);
    file << page.str();
    file.close();
    if (!file) {
        std::cerr << "skarnfell_manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
