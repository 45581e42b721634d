/*
 * Turns the extractor's tab-separated text into the records of a combinations writer. The reader
 * splits a line into fields, checks them and appends them to plain structures; C lines attach to
 * the latest P line and E lines to the latest L line, so line order carries meaning. A second step
 * walks those structures, numbers prepositions, sources, citations and combinations, and gathers
 * per-word lists in a map that is handed to the writer at the end. Translations come last, because
 * they refer to combinations by the numbers given in that step. Malformed input stops the work
 * with an exception.
 */
#include "tools/combinaisons/LectureCooccurrences.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"

namespace tablesfr {
#include "modules/fr/TablesValeursCombiFR.inc"
}
namespace tablesen {
#include "modules/en/TablesValeursCombiEN.inc"
}

namespace cooccurrences {

// Both included tables define the same name, and the namespace around each include keeps them
// apart.
combinaisons::TablesValeursCombi TablesValeursLangue(bool francais)
{
    return francais ? tablesfr::kTablesValeursCombi : tablesen::kTablesValeursCombi;
}

namespace {

// The fields of one line.
std::vector<std::string_view> Champs(std::string_view ligne)
{
    // The views point into the caller's text and die with it. An empty line gives one empty field,
    // so element 0 can be read without a check; "T\t5\t" gives three fields, the last one empty.
    std::vector<std::string_view> champs;
    size_t debut = 0;
    while (true) {
        size_t const tab = ligne.find('\t', debut);
        champs.push_back(ligne.substr(debut, tab == std::string_view::npos ? std::string_view::npos : tab - debut));
        if (tab == std::string_view::npos)
            return champs;
        debut = tab + 1;
    }
}

// Checks fields and words the errors. The caller increments the line counter before parsing a
// line, otherwise messages name the wrong one.
class Lecteur {
public:
    Lecteur(std::string nom) : nom(std::move(nom)) {}

    [[noreturn]] void Refuse(std::string const &raison) const
    {
        throw std::runtime_error(nom + ":" + std::to_string(ligne) + ": " + raison);
    }
    // Bounds are inclusive. The whole field must be consumed, so "12x" and " 12" are refused, and
    // a value too large for 64 bits is reported as not a number. When max is below min, no value
    // passes; callers rely on this to refuse references into an empty list.
    int64_t Entier(std::string_view v, int64_t min, int64_t max, char const *quoi) const
    {
        int64_t n = 0;
        auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || fin != v.data() + v.size() || v.empty())
            Refuse(std::string(quoi) + " is not a number: \"" + std::string(v.substr(0, 40)) + "\"");
        if (n < min || n > max)
            Refuse(std::string(quoi) + " " + std::to_string(n) + " is out of range");
        return n;
    }
    // strtod needs a terminated string, while the view is followed by the rest of the line, hence
    // the copy. Infinities and NaN parse but are refused here.
    double Reel(std::string_view v, char const *quoi) const
    {
        std::string const s(v);
        char *fin = nullptr;
        double const d = std::strtod(s.c_str(), &fin);
        if (s.empty() || fin != s.c_str() + s.size() || !std::isfinite(d))
            Refuse(std::string(quoi) + " is not a number: \"" + s.substr(0, 40) + "\"");
        return d;
    }
    // Reads three consecutive fields starting at i without checking that they exist, so Compte
    // must have accepted the line first.
    LemmeLu Lemme(std::vector<std::string_view> const &c, size_t i) const
    {
        LemmeLu l;
        l.categ = uint8_t(Entier(c[i], 0, 7, "category"));
        l.noMot = int32_t(Entier(c[i + 1], 1, (1 << 18) - 1, "word number"));
        l.texte = std::string(c[i + 2]);
        if (l.texte.empty())
            Refuse("empty word");
        return l;
    }
    // The expected count includes the letter that names the line kind.
    void Compte(std::vector<std::string_view> const &c, size_t n) const
    {
        if (c.size() != n)
            Refuse("expected " + std::to_string(n) + " fields, found " + std::to_string(c.size()));
    }

    std::string nom;
    // Stays 0 until a first line is read; lines then count from 1.
    int64_t ligne = 0;
};

} // namespace

DonneesCombiLues LisCooccurrencesTexte(std::string const &texte, std::string const &nom)
{
    DonneesCombiLues d;
    Lecteur l(nom);
    std::string_view reste(texte);
    std::set<std::string> prepositionsVues;
    while (!reste.empty()) {
        ++l.ligne;
        size_t const fin = reste.find('\n');
        // Even the last line needs its newline, so a file cut in the middle of a line is refused
        // instead of yielding a shortened field.
        if (fin == std::string_view::npos)
            l.Refuse("truncated line (no end of line)");
        std::string_view const ligne = reste.substr(0, fin);
        reste.remove_prefix(fin + 1);
        std::vector<std::string_view> const c = Champs(ligne);
        if (c[0] == "G") {
            l.Compte(c, 3);
            // Numbers must run 1, 2, 3 and so on, which lets group g be found at index g - 1
            // later.
            if (l.Entier(c[1], 1, 31, "group") != int64_t(d.groupes.size()) + 1)
                l.Refuse("groups out of order");
            d.groupes.emplace_back(c[2]);
        } else if (c[0] == "S") {
            l.Compte(c, 5);
            d.sources.push_back({std::string(c[1]), std::string(c[2]), std::string(c[3]), std::string(c[4])});
        } else if (c[0] == "P") {
            l.Compte(c, 11);
            PaireLue p;
            // The upper bound is the number of groups read so far: a pair ahead of its G line is
            // refused.
            p.groupe = int32_t(l.Entier(c[1], 1, int64_t(d.groupes.size()), "group"));
            p.base = l.Lemme(c, 2);
            p.collocatif = l.Lemme(c, 5);
            p.preposition = std::string(c[8]);
            // 0: a dictionary's headword that no text met.
            p.frequence = uint64_t(l.Entier(c[9], 0, INT64_MAX, "frequency"));
            p.logDice = l.Reel(c[10], "logDice");
            // The set only tells whether the preposition is new; the vector keeps the order of
            // first appearance.
            if (!p.preposition.empty() && prepositionsVues.insert(p.preposition).second)
                d.prepositions.push_back(p.preposition);
            // The rank in this vector matters: pairs become combinations in the same order, and
            // translation lines use that rank as their number.
            d.paires.push_back(std::move(p));
        } else if (c[0] == "C") {
            l.Compte(c, 7);
            if (d.paires.empty())
                l.Refuse("citation before any pair");
            CitationLue ci;
            // Sources count from 0 here, and the S line must come before the citations that use
            // it.
            ci.source = int32_t(l.Entier(c[1], 0, int64_t(d.sources.size()) - 1, "source"));
            // Places are only bounded here, not compared with the sentence; PlaceEnJetons does
            // that. The bounds also keep start plus length well within 32 bits.
            ci.debut1 = int32_t(l.Entier(c[2], 0, 1 << 20, "position"));
            ci.longueur1 = int32_t(l.Entier(c[3], 1, 1 << 20, "length"));
            ci.debut2 = int32_t(l.Entier(c[4], 0, 1 << 20, "position"));
            ci.longueur2 = int32_t(l.Entier(c[5], 1, 1 << 20, "length"));
            ci.phrase = std::string(c[6]);
            d.paires.back().citations.push_back(std::move(ci));
        } else if (c[0] == "L") {
            l.Compte(c, 4);
            d.champs.push_back({l.Lemme(c, 1), {}});
        } else if (c[0] == "E") {
            l.Compte(c, 6);
            if (d.champs.empty())
                l.Refuse("field entry before any field");
            ElementLu e;
            e.mot = l.Lemme(c, 1);
            e.frequence = uint64_t(l.Entier(c[4], 1, INT64_MAX, "frequency"));
            e.logDice = l.Reel(c[5], "logDice");
            d.champs.back().elements.push_back(std::move(e));
        } else {
            l.Refuse("unknown line kind \"" + std::string(c[0].substr(0, 20)) + "\"");
        }
    }
    // Reached with an empty text too, since the loop then never runs.
    if (d.groupes.empty())
        l.Refuse("no groups");
    return d;
}

DonneesCombiLues LisCooccurrences(std::string const &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw std::runtime_error(chemin + ":0: cannot be read");
    // The file is taken whole and in binary, so carriage returns are not translated and would stay
    // in a line's last field.
    std::ostringstream tout;
    tout << f.rdbuf();
    return LisCooccurrencesTexte(tout.str(), chemin);
}

// 9.34 gives 93 with exponent 0, read back as 9.3. 12.76 rounds to 128 tenths, which exceeds 127,
// so it becomes 13 with exponent 1. Negative scores become 0 and the value never exceeds 127.
void CodeScoreCombi(double logDice, uint32_t &valeur, uint32_t &exposant)
{
    double const s = std::max(0.0, logDice);
    if (std::lround(s * 10) <= 127) {
        valeur = uint32_t(std::lround(s * 10));
        exposant = 0;
    } else {
        valeur = uint32_t(std::min<long>(127, std::lround(s)));
        exposant = 1;
    }
}

// Lists where the tokens start, then finds the first and last covered ones by binary search. In
// "le chat noir" the starts are 0, 3 and 8: start 3 with length 4 gives token 1 and 0 more, length
// 9 gives token 1 and 1 more.
bool PlaceEnJetons(std::u16string const &phrase, int32_t debut, int32_t longueur, int32_t &jeton,
                   int32_t &supplement)
{
    // The tokens as the citation display cuts them: a run of letters, a run of
    // digits, or any other character alone; blanks between.
    std::vector<int32_t> debuts;
    size_t i = 0;
    size_t const n = phrase.size();
    while (true) {
        while (i < n && UniCaractere::EstTransparent(phrase[i]))
            ++i;
        if (i >= n)
            break;
        debuts.push_back(int32_t(i));
        if (UniCaractere::EstLettre(phrase[i]))
            while (i < n && UniCaractere::EstLettre(phrase[i]))
                ++i;
        else if (UniCaractere::EstChiffre(phrase[i]))
            while (i < n && UniCaractere::EstChiffre(phrase[i]))
                ++i;
        else
            ++i;
    }
    if (debut < 0 || longueur <= 0 || size_t(debut) + size_t(longueur) > n)
        return false;
    // The last token starting at or before the place, so a place beginning inside a word still
    // gets that word. The result is -1 when the place starts in leading blanks.
    auto const premier = std::upper_bound(debuts.begin(), debuts.end(), debut) - debuts.begin() - 1;
    // The end is exclusive: a token starting exactly there is not covered.
    auto const dernier = std::lower_bound(debuts.begin(), debuts.end(), debut + longueur) - debuts.begin() - 1;
    if (premier < 0 || dernier < premier)
        return false;
    // Both outputs are written before the limits are tested, so they are meaningful only when the
    // result is true.
    jeton = int32_t(premier);
    supplement = int32_t(dernier - premier);
    return jeton < 128 && supplement <= 10;
}

// Prepositions and sources are numbered from 1 in the order they are appended here, citations and
// combinations by their index in the writer's lists. An exception can leave the writer partly
// filled.
BilanCombi RemplisEcrivain(DonneesCombiLues const &d, combinaisons::TablesValeursCombi const &valeurs,
                           ecrivaincombi::EcrivainCombi &e)
{
    BilanCombi bilan;
    bilan.parGroupe.assign(d.groupes.size(), 0);
    std::map<std::string, int32_t> nosPrepositions;
    for (size_t i = 0; i < valeurs.prepositions.size(); ++i) {
        nosPrepositions[valeurs.prepositions[i]] = int32_t(i + 1);
        e.prepositions.emplace_back(valeurs.prepositions[i]);
    }
    for (SourceLue const &s : d.sources) {
        ecrivaincombi::Source src;
        src.type = 1;
        // The display reads the package as the third source text and the title
        // and section as the first and second (French), the title as the first
        // (English).
        src.textes = {UniChaine(s.titre, UniChaine::kCodageUTF8), UniChaine(s.paquet, UniChaine::kCodageUTF8),
                      UniChaine(s.titre, UniChaine::kCodageUTF8),
                      UniChaine(s.section.empty() ? s.fichier : s.section, UniChaine::kCodageUTF8)};
        e.sources.push_back(std::move(src));
    }
    if (e.sources.size() >= (1u << 15))
        throw std::runtime_error("more than 32767 sources");

    // The side of each group's collocate, from its first citation.
    std::map<int32_t, int16_t> cotes;
    // emplace keeps the first value, so the first cited pair of a group decides the side for the
    // whole group, including its pairs without citations. Base at 10 and collocate at 4 gives -1.
    for (PaireLue const &p : d.paires)
        if (!p.citations.empty())
            cotes.emplace(p.groupe, p.citations.front().debut2 > p.citations.front().debut1 ? 1 : -1);

    // Keyed by sentence and source, so a sentence quoted by several pairs is stored once and
    // shared by number.
    std::map<std::pair<std::string, int32_t>, int32_t> nosCitations;
    // Ordered by category, then word number, which is also the order the words reach the writer.
    // References into a std::map survive later insertions, so records obtained through the lambda
    // below stay usable.
    std::map<std::pair<uint8_t, int32_t>, ecrivaincombi::Mot> mots;
    auto mot = [&](LemmeLu const &l) -> ecrivaincombi::Mot & {
        ecrivaincombi::Mot &m = mots[{l.categ, l.noMot}];
        m.categ = l.categ;
        m.noMot = l.noMot;
        bilan.plusGrandNoMot = std::max(bilan.plusGrandNoMot, l.noMot);
        return m;
    };
    for (PaireLue const &p : d.paires) {
        // Taken before the push at the end of the loop, so it is the index this combination will
        // have.
        auto const no = int32_t(e.combinaisons.size());
        ecrivaincombi::Combinaison k;
        CodeScoreCombi(p.logDice, k.valeur, k.exposant);
        k.racine.noMot = p.base.noMot;
        k.racine.categ = p.base.categ;
        ecrivaincombi::Noeud colloc;
        colloc.noMot = p.collocatif.noMot;
        colloc.categ = p.collocatif.categ;
        colloc.relation = uint8_t(p.groupe);
        if (!p.preposition.empty()) {
            auto const it = nosPrepositions.find(p.preposition);
            if (it == nosPrepositions.end())
                throw std::runtime_error("preposition \"" + p.preposition
                                         + "\" is not in the language's value tables (regenerate them with --tables)");
            colloc.preposition = uint32_t(it->second);
        }
        auto const cote = cotes.find(p.groupe);
        // A group with no citation at all falls back to 1.
        colloc.position = cote == cotes.end() ? 1 : cote->second;
        std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> placesBase;
        for (CitationLue const &c : p.citations) {
            // Skipped citations do not use up one of the seven places, and those after the seventh
            // accepted one are neither examined nor counted as ignored.
            if (k.citations.size() == 7)
                break;
            std::u16string const phrase = UniChaine(c.phrase, UniChaine::kCodageUTF8).Texte();
            int32_t j1 = 0, s1 = 0, j2 = 0, s2 = 0;
            // The length limit counts UTF-8 bytes, while the places count UTF-16 units of the
            // converted sentence.
            if (c.phrase.size() > 1000 || !PlaceEnJetons(phrase, c.debut1, c.longueur1, j1, s1)
                || !PlaceEnJetons(phrase, c.debut2, c.longueur2, j2, s2)) {
                ++bilan.citationsIgnorees;
                continue;
            }
            auto [it, nouvelle] = nosCitations.emplace(std::make_pair(c.phrase, c.source), 0);
            if (nouvelle) {
                // When the next index equals the reserved number, an empty entry takes it, so no
                // real citation is ever given that number.
                if (e.citations.size() == size_t(CtrlCombi::kCitationJamaisLue))
                    e.citations.push_back({"", 1, false});
                it->second = int32_t(e.citations.size());
                e.citations.push_back({c.phrase, c.source + 1, false});
            }
            // The three lists grow together: entry n of both position lists belongs to citation n.
            k.citations.push_back(it->second);
            k.racine.positions.emplace_back(j1, s1);
            colloc.positions.emplace_back(j2, s2);
            placesBase.push_back({it->second, {j1, s1}});
            ecrivaincombi::Mot &mc = mot(p.collocatif);
            if (mc.citations.size() < 50)
                mc.citations.push_back({it->second, j2, s2, 0});
        }
        // Also creates the record of a base whose pair has no usable citation.
        ecrivaincombi::Mot &mb = mot(p.base);
        for (auto const &[citation, place] : placesBase)
            if (mb.citations.size() < 50)
                mb.citations.push_back({citation, place.first, place.second, 0});
        k.racine.filles.push_back(std::move(colloc));
        mb.groupes[0].push_back({no, true});
        ecrivaincombi::Mot &mc = mot(p.collocatif);
        // When base and collocate are the same word, the combination was just added through the
        // base; the test avoids listing it twice.
        if (mc.groupes[0].empty() || mc.groupes[0].back().no != no)
            mc.groupes[0].push_back({no, true});
        e.combinaisons.push_back(std::move(k));
        ++bilan.parGroupe[size_t(p.groupe - 1)];
    }
    for (ChampLu const &c : d.champs) {
        ecrivaincombi::Mot &m = mot(c.base);
        ecrivaincombi::GroupeChamp g;
        // One group without sense.
        g.type = 32;
        for (ElementLu const &el : c.elements) {
            ecrivaincombi::ElementChamp x;
            x.noMot = el.mot.noMot;
            // Hundredths above 4.0, the base score AssistantTables returns: 9.5 gives 550, 4.0 or
            // less gives 0, and 14.23 or more gives 1023.
            x.centiemes = int32_t(std::clamp<long>(std::lround((el.logDice - 4.0) * 100), 0, 1023));
            x.drapeaux = el.mot.categ == 1 ? 0x08 : 0;
            g.elements.push_back(x);
            // Field entries get no word record of their own here, but their numbers still count
            // towards the greatest one.
            bilan.plusGrandNoMot = std::max(bilan.plusGrandNoMot, el.mot.noMot);
        }
        bilan.nbChamp += g.elements.size();
        m.champ.clear();
        m.champ.push_back(std::move(g));
        m.nbChampFiltre = uint16_t(std::min<size_t>(m.champ.front().elements.size(), 0xFFFF));
    }
    // Runs after both loops because the totals need complete lists, and counts before the record
    // is moved away.
    for (auto &[cle, m] : mots) {
        size_t n = 0;
        for (auto const &g : m.groupes)
            n += g.size();
        m.nbCombisFiltrees = uint16_t(std::min<size_t>(n, 0xFFFF));
        // Fits in 8 bits because the lists stop at 50 citations.
        m.nbCitationsFiltrees = uint8_t(m.citations.size());
        e.mots.push_back(std::move(m));
    }
    return bilan;
}

// Call after RemplisEcrivain: the accepted numbers are bounded by the combinations already
// present, so with none every line is refused. Several lines may give the same number, and their
// texts accumulate in file order.
size_t AjouteTraductions(std::string const &chemin, ecrivaincombi::EcrivainCombi &e)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw std::runtime_error(chemin + ":0: cannot be read");
    Lecteur l(chemin);
    std::string ligne;
    size_t n = 0;
    while (std::getline(f, ligne)) {
        ++l.ligne;
        // The fields point into the line buffer and are valid only until the next getline.
        std::vector<std::string_view> const c = Champs(ligne);
        if (c[0] != "T")
            l.Refuse("unknown line kind \"" + std::string(c[0].substr(0, 20)) + "\"");
        l.Compte(c, 3);
        auto const no = int32_t(l.Entier(c[1], 0, int64_t(e.combinaisons.size()) - 1, "combination"));
        // The limit is 200 bytes of UTF-8, so accented letters count more than once.
        if (c[2].empty() || c[2].size() > 200)
            l.Refuse("translation text empty or too long");
        ecrivaincombi::Traduction t;
        t.texte = UniChaine(std::string(c[2]), UniChaine::kCodageUTF8);
        e.traductions[no].push_back(std::move(t));
        ++n;
    }
    return n;
}

} // namespace cooccurrences
