/*
 * Reads the four data and four index files of a WordNet folder and writes them out as four texts:
 * senses, definitions, related words, and the list of senses of each lexicon entry. Synsets go
 * into one map keyed by part of speech and byte offset, and lemmas into a list; a line that breaks
 * the format throws ErreurConversion. Pointers are checked once everything is loaded, and later
 * lookups with at() rely on that. Lemmas are then matched to entries and their senses numbered,
 * which must be finished before any writing, because a synonym's see-also key looks up another
 * entry's first sense. Writing goes entry by entry, then the see-also groups those entries named,
 * then the definitions.
 */
#include "tools/sources/ConversionWordNet.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace sources {

namespace {

// The four parts of speech in the order of the files.
constexpr char const *kNomsFichiersWN[4] = {"noun", "verb", "adj", "adv"};

// A link from one synset to another. The pair pos and cible is the key of the target in the synset
// map.
struct PointeurWN {
    std::string symbole;
    uint64_t cible = 0;
    int pos = 0; // 0 to 3
    // Word numbers counted from 1 within each synset; 0 stands for the synset as a whole.
    unsigned source = 0, destination = 0;
};

struct SynsetWN {
    int pos = 0;
    bool satellite = false;
    unsigned fichierLex = 0;
    std::vector<std::string> mots; // as written, "_" turned into blanks, markers removed
    std::vector<PointeurWN> pointeurs;
    std::string definition;
    std::vector<std::string> exemples;
};

using CleSynsetWN = std::pair<int, uint64_t>;

// Cuts a line at blanks, a run of them counting as one separator, so no field is empty. The fields
// are views into the line and die with its buffer.
std::vector<std::string_view> DecoupeBlancsWN(std::string_view ligne)
{
    std::vector<std::string_view> mots;
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && ligne[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < ligne.size() && ligne[j] != ' ')
            ++j;
        // With trailing blanks the inner loops reach the end with j equal to i, and nothing must
        // be added.
        if (j > i)
            mots.push_back(ligne.substr(i, j - i));
        i = j;
    }
    return mots;
}

// Accepts a field only if all of it is a number: from_chars stops at the first foreign character,
// so "12x" fails on the end test, and a value too large fails on ec. Leading zeros do not mean
// octal: "00001740" gives 1740 in base 10. After a failure v is not to be used.
bool NombreWN(std::string_view t, uint64_t &v, int base = 10)
{
    if (t.empty())
        return false;
    auto const [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    return ec == std::errc() && fin == t.data() + t.size();
}

// Gives the index of the part of speech in kNomsFichiersWN, or -1 for another letter. "a" and "s"
// both give 2, since both kinds of adjective live in the adj files.
int PosDeLettreWN(std::string_view t)
{
    if (t == "n")
        return 0;
    if (t == "v")
        return 1;
    if (t == "a" || t == "s")
        return 2;
    if (t == "r")
        return 3;
    return -1;
}

std::string MotAffichableWN(std::string_view brut)
{
    std::string mot(brut);
    // Adjectives may carry a syntactic marker: "(a)", "(p)", "(ip)".
    for (char const *marqueur : {"(a)", "(p)", "(ip)"}) {
        std::string_view const m = marqueur;
        // The strict size test keeps a word that is nothing but a marker from becoming empty.
        // "galore(ip)" becomes "galore"; one marker at most is removed.
        if (mot.size() > m.size() && mot.compare(mot.size() - m.size(), m.size(), m) == 0) {
            mot.resize(mot.size() - m.size());
            break;
        }
    }
    std::replace(mot.begin(), mot.end(), '_', ' ');
    return mot;
}

// Lowers ASCII letters alone; the bytes of a multi-byte UTF-8 character are above 0x7F and pass
// unchanged, so the text stays well formed.
std::string MinusculesWN(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// "definition; "example"; "example"": the examples are the quoted parts after
// the first "; \"".
void DecoupeGloseWN(std::string_view glose, SynsetWN &s)
{
    // Trailing blanks go first, otherwise they would end up in a definition that has no example.
    while (!glose.empty() && glose.back() == ' ')
        glose.remove_suffix(1);
    // For a gloss such as: a thing; "one"; "two" the definition is "a thing" and the examples are
    // "one" and "two". Without the separator, find gives npos and substr keeps the whole gloss.
    std::size_t const debutExemples = glose.find("; \"");
    s.definition = std::string(glose.substr(0, debutExemples));
    if (debutExemples == std::string_view::npos)
        return;
    std::string_view reste = glose.substr(debutExemples);
    while (true) {
        std::size_t const ouvre = reste.find('"');
        if (ouvre == std::string_view::npos)
            break;
        std::size_t const ferme = reste.find('"', ouvre + 1);
        if (ferme == std::string_view::npos) {
            // An unclosed last quote is tolerated: the rest of the gloss becomes the example.
            s.exemples.emplace_back(reste.substr(ouvre + 1));
            break;
        }
        s.exemples.emplace_back(reste.substr(ouvre + 1, ferme - ouvre - 1));
        reste = reste.substr(ferme + 1);
    }
}

// Calls the function with each useful line, its number from 1 and the byte position where it
// starts. The view given is valid during the call alone, as the buffer is reused for the next
// line.
template <typename Fonction>
void PourChaqueLigneWN(std::string const &chemin, Fonction &&fonction)
{
    // Binary mode keeps line-end translation from changing the byte counts on which the positions
    // rest.
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        throw ErreurConversion(chemin, 0, "missing or unreadable file");
    std::string ligne;
    uint64_t numero = 0, position = 0;
    while (std::getline(flux, ligne)) {
        ++numero;
        uint64_t const debut = position;
        // The 1 is for the newline getline removes. The position has to advance before the skip
        // below, since licence lines count in the offsets too.
        position += ligne.size() + 1;
        if (ligne.empty() || ligne[0] == ' ')
            continue; // the licence lines start with blanks
        if (!EstTexteValide(ligne))
            throw ErreurConversion(chemin, numero, "ill-formed UTF-8 or a control character");
        fonction(std::string_view(ligne), numero, debut);
    }
    // getline ends the loop in the same way at the end of the file and on a device error; bad()
    // tells the two apart, so a half-read file is not taken for a whole one.
    if (flux.bad())
        throw ErreurConversion(chemin, numero, "read error");
}

// Parses one data file, field by field in the order of the line: offset, lexicographer file, type,
// words, pointers, verb frames, gloss. Each call to prends moves to the next field, so the order
// of the calls is the format itself.
void LisDonneesWN(std::string const &chemin, int pos, std::map<CleSynsetWN, SynsetWN> &synsets)
{
    PourChaqueLigneWN(chemin, [&](std::string_view ligne, uint64_t numero, uint64_t debut) {
        // Throws, so the code after a failed test does not run; the checks need no return.
        auto const faute = [&](std::string const &raison) { throw ErreurConversion(chemin, numero, raison); };
        std::size_t const barre = ligne.find(" | ");
        if (barre == std::string_view::npos)
            faute("a synset without its gloss (\" | \")");
        std::vector<std::string_view> const c = DecoupeBlancsWN(ligne.substr(0, barre));
        std::size_t i = 0;
        auto prends = [&]() -> std::string_view {
            // Counts read from the line drive the loops below; this test turns a count larger than
            // the fields present into an error rather than a read past the end.
            if (i >= c.size())
                faute("a synset line cut short");
            return c[i++];
        };
        uint64_t offset = 0, lex = 0, nbMots = 0, nbPointeurs = 0;
        if (!NombreWN(prends(), offset))
            faute("a bad synset offset");
        // Offsets are the keys pointers use, and each must equal the byte position of its line. A
        // file whose line ends were converted, shifting each line by one more byte, is refused
        // here.
        if (offset != debut)
            faute("a synset offset that is not its line's position");
        // 44 is the last index of the name table in DomaineWordNet.
        if (!NombreWN(prends(), lex) || lex > 44)
            faute("a bad lexicographer file number");
        std::string_view const type = prends();
        int const p = PosDeLettreWN(type);
        if (p != pos)
            faute("a synset type that is not the file's: \"" + std::string(type) + "\"");
        SynsetWN s;
        s.pos = pos;
        s.satellite = type == "s";
        s.fichierLex = static_cast<unsigned>(lex);
        // The word count is hexadecimal, "0a" meaning ten, whereas the pointer count further down
        // is decimal.
        if (!NombreWN(prends(), nbMots, 16) || nbMots == 0)
            faute("a bad word count");
        for (uint64_t k = 0; k < nbMots; ++k) {
            s.mots.push_back(MotAffichableWN(prends()));
            uint64_t idLex = 0;
            if (!NombreWN(prends(), idLex, 16))
                faute("a bad lexical id");
        }
        if (!NombreWN(prends(), nbPointeurs) || nbPointeurs > 100000)
            faute("a bad pointer count");
        for (uint64_t k = 0; k < nbPointeurs; ++k) {
            PointeurWN ptr;
            ptr.symbole = std::string(prends());
            if (!NombreWN(prends(), ptr.cible))
                faute("a bad pointer offset");
            ptr.pos = PosDeLettreWN(prends());
            if (ptr.pos < 0)
                faute("a bad pointer part of speech");
            std::string_view const st = prends();
            uint64_t v = 0;
            if (st.size() != 4 || !NombreWN(st, v, 16))
                faute("a bad pointer source/target");
            // The four hexadecimal digits hold two word numbers: "0102" reads as 258, whose high
            // byte gives source 1 and low byte destination 2. "0000" links the two synsets as
            // wholes.
            ptr.source = static_cast<unsigned>(v >> 8);
            ptr.destination = static_cast<unsigned>(v & 0xFF);
            // The source can be checked at once against this synset's words; the destination must
            // wait until the target, perhaps in another file, is loaded.
            if (ptr.source > nbMots)
                faute("a pointer from a word the synset lacks");
            s.pointeurs.push_back(std::move(ptr));
        }
        // Verb frames follow in data.verb; nothing else may.
        if (pos == 1 && i < c.size()) {
            uint64_t nbCadres = 0;
            if (!NombreWN(prends(), nbCadres))
                faute("a bad frame count");
            for (uint64_t k = 0; k < nbCadres; ++k) {
                // A frame is a "+" followed by two fields, which are consumed without being kept,
                // so that the count of fields comes out exact below.
                if (prends() != "+")
                    faute("a bad verb frame");
                prends();
                prends();
            }
        }
        // A field left over means a count was wrong somewhere, and the values read before it
        // cannot be relied on.
        if (i != c.size())
            faute("unexpected fields before the gloss");
        // The 3 skips the separator " | " itself.
        DecoupeGloseWN(ligne.substr(barre + 3), s);
        synsets.emplace(CleSynsetWN{pos, offset}, std::move(s));
    });
}

// A lemma with its synsets in sense order. The file and line are kept so that an offset with no
// synset, found out long after reading, can still be reported at its place.
struct LemmeIndexWN {
    std::string lemme;
    int pos = 0;
    std::vector<uint64_t> offsets;
    std::string fichier;
    uint64_t ligne = 0;
};

void LisIndexWN(std::string const &chemin, int pos, std::vector<LemmeIndexWN> &lemmes)
{
    PourChaqueLigneWN(chemin, [&](std::string_view ligne, uint64_t numero, uint64_t) {
        auto const faute = [&](std::string const &raison) { throw ErreurConversion(chemin, numero, raison); };
        std::vector<std::string_view> const c = DecoupeBlancsWN(ligne);
        uint64_t nbSynsets = 0, nbPointeurs = 0, nbSens = 0, nbMarques = 0;
        // Six fields is the least the fixed part can have: lemma, part of speech, synset count,
        // pointer count, sense count and tagged count.
        if (c.size() < 6 || PosDeLettreWN(c[1]) != pos || !NombreWN(c[2], nbSynsets) || !NombreWN(c[3], nbPointeurs))
            faute("an index line that is not of the format");
        // Skips the list of pointer symbols. With 3 symbols and 2 synsets, i is 7, the two counts
        // are fields 7 and 8, the offsets fields 9 and 10, and the line must have 7 + 2 + 2 = 11
        // fields.
        std::size_t i = 4 + nbPointeurs;
        if (nbSynsets == 0 || i + 2 + nbSynsets != c.size() || !NombreWN(c[i], nbSens) ||
            !NombreWN(c[i + 1], nbMarques) || nbSens != nbSynsets)
            faute("an index line whose counts do not match its fields");
        LemmeIndexWN l;
        l.lemme = MotAffichableWN(c[0]);
        l.pos = pos;
        l.fichier = chemin;
        l.ligne = numero;
        for (std::size_t k = i + 2; k < c.size(); ++k) {
            uint64_t o = 0;
            if (!NombreWN(c[k], o))
                faute("a bad synset offset");
            l.offsets.push_back(o);
        }
        lemmes.push_back(std::move(l));
    });
}

// One sense of an entry: the synset, the word's place in it, and the number under which the sense
// is written.
struct SensWN {
    uint32_t id = 0;
    CleSynsetWN synset;
    unsigned indiceMot = 0; // 1-based, 0 when the synset lacks the word as written
};

} // namespace

// Gives the part of the name after the dot, in lower case: 5 gives "animal" and 3 gives "tops".
// The part of speech is lost, so 8 and 29 both give "body". A number past the table gives an empty
// string.
std::string DomaineWordNet(unsigned numero)
{
    static char const *const kFichiersLexWN[45] = {
        "adj.all", "adj.pert", "adv.all", "noun.Tops", "noun.act", "noun.animal", "noun.artifact",
        "noun.attribute", "noun.body", "noun.cognition", "noun.communication", "noun.event", "noun.feeling",
        "noun.food", "noun.group", "noun.location", "noun.motive", "noun.object", "noun.person",
        "noun.phenomenon", "noun.plant", "noun.possession", "noun.process", "noun.quantity", "noun.relation",
        "noun.shape", "noun.state", "noun.substance", "noun.time", "verb.body", "verb.change", "verb.cognition",
        "verb.communication", "verb.competition", "verb.consumption", "verb.contact", "verb.creation",
        "verb.emotion", "verb.motion", "verb.perception", "verb.possession", "verb.social", "verb.stative",
        "verb.weather", "adj.ppl"};
    if (numero >= 45)
        return {};
    std::string const nom = kFichiersLexWN[numero];
    return MinusculesWN(nom.substr(nom.find('.') + 1));
}

ResultatWordNet ConvertisWordNet(std::string const &dossier, CorrespondanceLexique &lexique)
{
    using lexique::Categorie;
    std::map<CleSynsetWN, SynsetWN> synsets;
    std::vector<LemmeIndexWN> lemmes;
    for (int p = 0; p < 4; ++p) {
        LisDonneesWN(dossier + "/data." + kNomsFichiersWN[p], p, synsets);
        LisIndexWN(dossier + "/index." + kNomsFichiersWN[p], p, lemmes);
    }
    // Every synset a pointer names must be there.
    for (auto const &[cle, s] : synsets)
        for (PointeurWN const &ptr : s.pointeurs) {
            // Done after the four parts of speech are read, because a pointer may lead from one
            // file to another, such as from an adjective to a noun.
            auto const cible = synsets.find({ptr.pos, ptr.cible});
            if (cible == synsets.end())
                throw ErreurConversion(dossier + "/data." + kNomsFichiersWN[cle.first], 0,
                                       "synset " + std::to_string(cle.second) + " points to synset " +
                                           std::to_string(ptr.cible) + ", which the data lacks");
            // Guarantees that the later access mots[destination - 1] stays within the target's
            // words. Equality is allowed since the numbers start at 1.
            if (ptr.destination > cible->second.mots.size())
                throw ErreurConversion(dossier + "/data." + kNomsFichiersWN[cle.first], 0,
                                       "synset " + std::to_string(cle.second) + " points to a word synset " +
                                           std::to_string(ptr.cible) + " lacks");
        }

    ResultatWordNet r;
    r.nbSynsets = synsets.size();
    // The lexicon categories in which a WordNet word may be looked up; a noun may be a common or a
    // proper noun there, a verb an auxiliary.
    auto const categories = [](int pos) -> std::vector<Categorie> {
        switch (pos) {
        case 0:
            return {Categorie::Nom, Categorie::NomPropre};
        case 1:
            return {Categorie::Verbe, Categorie::Auxiliaire};
        case 2:
            return {Categorie::Adjectif};
        default:
            return {Categorie::Adverbe};
        }
    };
    // The entry of a word of a synset, remembered.
    std::map<std::pair<std::string, int>, uint32_t> entreesMots;
    auto const entreeMot = [&](std::string const &mot, int pos) {
        auto const trouve = entreesMots.find({mot, pos});
        if (trouve != entreesMots.end())
            return trouve->second;
        uint32_t const e = lexique.Entree(mot, categories(pos));
        // An absent word is remembered too, as 0, which spares a second search for it.
        entreesMots.emplace(std::make_pair(mot, pos), e);
        return e;
    };

    // The senses of each entry, in index order then WordNet's sense order.
    std::map<uint32_t, std::vector<SensWN>> sensParEntree;
    // Sense numbers, one for each pair of a synset and a word's place in it.
    std::map<std::pair<CleSynsetWN, unsigned>, uint32_t> idParSens;
    uint32_t prochainId = 1;
    for (LemmeIndexWN const &l : lemmes) {
        uint32_t const entree = lexique.Entree(l.lemme, categories(l.pos));
        if (entree == 0) {
            ++r.nbLemmesAbsents;
            continue;
        }
        // Several lemmas may lead to the same entry; their senses then follow one another in the
        // same list.
        std::vector<SensWN> &sens = sensParEntree[entree];
        for (uint64_t offset : l.offsets) {
            auto const s = synsets.find({l.pos, offset});
            if (s == synsets.end())
                throw ErreurConversion(l.fichier, l.ligne, "the lemma \"" + l.lemme + "\" names synset " +
                                                               std::to_string(offset) + ", which the data lacks");
            // The comparison ignores ASCII case, because the index and the synset may write a word
            // with different capitals. If no word matches, 0 stays, and this sense then takes no
            // antonym that is tied to one word.
            unsigned indice = 0;
            for (std::size_t k = 0; k < s->second.mots.size(); ++k)
                if (MinusculesWN(s->second.mots[k]) == MinusculesWN(l.lemme)) {
                    indice = static_cast<unsigned>(k + 1);
                    break;
                }
            // A synset already reached through another lemma of the entry is kept once, at its
            // first rank.
            if (std::any_of(sens.begin(), sens.end(), [&](SensWN const &x) { return x.synset == s->first; }))
                continue;
            if (sens.size() >= 255)
                break; // the word-sense records rank senses on one byte
            auto const cle = std::make_pair(s->first, indice);
            // A pair met again gets the number it already has; prochainId moves only for a new
            // pair, so the numbers run from 1 without gaps.
            auto [it, nouveau] = idParSens.emplace(cle, prochainId);
            if (nouveau)
                ++prochainId;
            sens.push_back({it->second, s->first, indice});
        }
    }

    r.sens.Commentaire("WordNet 3.0 senses: number, definition, examples, domain, -, marks, translations, "
                       "synset offset, part of speech");
    r.definitions.Commentaire("WordNet 3.0 definitions, each entry's senses in WordNet's sense order");
    r.synonymes.Commentaire("WordNet 3.0 synonyms (group type 1), hypernyms (2), hyponyms (3) and antonyms (4)");
    r.motsSens.Commentaire("WordNet 3.0: entry number, then rank:sense for each of its senses");

    // See-also keys. A synonym whose own first sense is another synset than
    // the one it stands in names the hyponyms of that first sense (the words
    // under "machine" for the "machine" of "car"); a hypernym names the
    // hypernyms of its own synset (above "canine", "carnivore"), which the
    // article attaches under it and the page loads. Hyponyms name none: a word
    // such as "person" would carry thousands of words under its hyponyms.
    // Each synset named gets a number n, its key; its hyponym group is number
    // 2n and its hypernym group 2n + 1, written after the words' records.
    using MotsLiesWN = std::vector<std::pair<uint32_t, std::string>>;
    std::map<std::pair<CleSynsetWN, bool>, MotsLiesWN> motsLiesSynset;
    // Lists the words of the synsets directly under (hyponymes true) or above (false) a synset,
    // computed once and remembered. The reference returned stays valid as more lists are added,
    // since inserting into a std::map moves no element.
    auto const motsLies = [&](CleSynsetWN const &cle, bool hyponymes) -> MotsLiesWN const & {
        auto [it, nouveau] = motsLiesSynset.try_emplace({cle, hyponymes});
        if (!nouveau)
            return it->second;
        SynsetWN const &syn = synsets.at(cle);
        std::set<uint32_t> vus;
        // The synset's own words are marked as seen first, so they cannot appear among their own
        // hyponyms or hypernyms.
        for (std::string const &m : syn.mots)
            vus.insert(entreeMot(m, syn.pos));
        for (PointeurWN const &ptr : syn.pointeurs) {
            bool const lie = hyponymes ? (ptr.symbole == "~" || ptr.symbole == "~i")
                                       : (ptr.symbole == "@" || ptr.symbole == "@i");
            if (!lie || ptr.source != 0)
                continue;
            SynsetWN const &cible = synsets.at({ptr.pos, ptr.cible});
            for (std::string const &m : cible.mots) {
                uint32_t const e = entreeMot(m, ptr.pos);
                if (e != 0 && vus.insert(e).second)
                    it->second.emplace_back(e, m);
            }
        }
        return it->second;
    };
    std::map<CleSynsetWN, uint32_t> numerosVoirAussi;
    std::set<std::pair<CleSynsetWN, bool>> groupesVoirAussi;
    // Returns the key of a synset and records that its group must be written, or 0 when the group
    // would be empty, so that no key leads to an empty list.
    auto const cleVoirAussi = [&](CleSynsetWN const &synset, bool hyponymes) -> uint32_t {
        if (motsLies(synset, hyponymes).empty())
            return 0;
        groupesVoirAussi.insert({synset, hyponymes});
        // The number is given at the first request, from 1. A synset asked for both its hyponyms
        // and its hypernyms keeps a single number, which the two groups share.
        return numerosVoirAussi.try_emplace(synset, static_cast<uint32_t>(numerosVoirAussi.size() + 1)).first->second;
    };
    auto const cleSynonyme = [&](uint32_t entreeSyn, CleSynsetWN const &sensCourant) -> uint32_t {
        auto const sensSyn = sensParEntree.find(entreeSyn);
        if (sensSyn == sensParEntree.end() || sensSyn->second.empty())
            return 0;
        CleSynsetWN const premier = sensSyn->second.front().synset;
        return premier == sensCourant ? 0 : cleVoirAussi(premier, true);
    };

    // Joins part of speech and offset in one number: noun 1740 gives 100001740 and verb 1740 gives
    // 200001740. They stay distinct as long as offsets have at most eight digits.
    auto const cleDefinition = [](CleSynsetWN const &c) { return uint64_t(c.first + 1) * 100000000ull + c.second; };
    std::set<CleSynsetWN> definitionsEcrites;
    std::map<uint32_t, bool> sensEcrits;
    for (auto const &[entree, sens] : sensParEntree) {
        if (sens.empty())
            continue;
        ++r.nbEntrees;
        // Word senses.
        std::string paires;
        for (std::size_t k = 0; k < sens.size(); ++k) {
            if (!paires.empty())
                paires += ',';
            // Ranks start at 1: an entry with senses 12 and 40 gives "1:12,2:40".
            paires += std::to_string(k + 1) + ":" + std::to_string(sens[k].id);
        }
        r.motsSens.Ligne({Nombre(entree), paires});
        // Senses and definitions.
        r.definitions.Ligne({"mot", Nombre(entree)});
        for (SensWN const &s : sens) {
            SynsetWN const &syn = synsets.at(s.synset);
            // Just a reference; the text of the definition is written under the same key in the
            // last loop.
            r.definitions.Ligne({"motdef", Nombre(cleDefinition(s.synset))});
            // Entries may share a sense number, and its record must be written once.
            if (sensEcrits.emplace(s.id, true).second) {
                std::string exemples;
                for (std::string const &e : syn.exemples)
                    exemples += (exemples.empty() ? "" : " ; ") + e;
                r.sens.Ligne({Nombre(s.id), syn.definition, exemples, DomaineWordNet(syn.fichierLex), "", "", "",
                              Nombre(s.synset.second), Nombre(uint64_t(s.synset.first + 1))});
                ++r.nbSens;
            }
        }
        // Synonyms, hypernyms, hyponyms; antonyms.
        struct GroupeWN {
            int type;
            std::vector<std::pair<uint32_t, std::string>> mots;
            std::vector<CleSynsetWN> synsetsMots; // the synset each word comes from
        };
        std::vector<std::pair<SensWN const *, std::vector<GroupeWN>>> groupesParSens, antonymesParSens;
        for (SensWN const &s : sens) {
            SynsetWN const &syn = synsets.at(s.synset);
            GroupeWN synonymes{1, {}, {}}, hyperonymes{2, {}, {}}, hyponymes{3, {}, {}}, antonymes{4, {}, {}};
            // Shared by the four groups of this sense and started with the entry itself: a word is
            // not its own synonym, and one already placed in a group is not repeated in another.
            // The synset's own words are added first, so synonyms take precedence.
            std::set<uint32_t> vus{entree};
            auto const ajoute = [&](GroupeWN &g, std::string const &mot, int pos, CleSynsetWN const &source) {
                uint32_t const e = entreeMot(mot, pos);
                if (e == 0) {
                    // Counts meetings, not distinct words: an absent word met under three senses
                    // adds three.
                    ++r.nbMotsLiesAbsents;
                    return;
                }
                if (vus.insert(e).second) {
                    g.mots.emplace_back(e, mot);
                    // Kept in step with mots, because the writing below takes the synset of word k
                    // from the same index.
                    g.synsetsMots.push_back(source);
                }
            };
            for (std::string const &m : syn.mots)
                ajoute(synonymes, m, syn.pos, s.synset);
            // Symbols kept: "&" (similar to) joins the synonyms, "@" and "@i" are hypernyms, "~"
            // and "~i" hyponyms, "!" antonyms. An antonym often belongs to one word of the synset,
            // so its source must be the word of this sense, or 0 for the whole synset.
            for (PointeurWN const &ptr : syn.pointeurs) {
                SynsetWN const &cible = synsets.at({ptr.pos, ptr.cible});
                GroupeWN *g = nullptr;
                if (ptr.symbole == "&" && ptr.source == 0)
                    g = &synonymes;
                else if ((ptr.symbole == "@" || ptr.symbole == "@i") && ptr.source == 0)
                    g = &hyperonymes;
                else if ((ptr.symbole == "~" || ptr.symbole == "~i") && ptr.source == 0)
                    g = &hyponymes;
                else if (ptr.symbole == "!" && (ptr.source == 0 || ptr.source == s.indiceMot))
                    g = &antonymes;
                if (g == nullptr)
                    continue;
                CleSynsetWN const source{ptr.pos, ptr.cible};
                // A pointer to one word adds that word alone; 0 adds all the words of the target.
                if (ptr.destination != 0)
                    ajoute(*g, cible.mots[ptr.destination - 1], ptr.pos, source);
                else
                    for (std::string const &m : cible.mots)
                        ajoute(*g, m, ptr.pos, source);
            }
            std::vector<GroupeWN> groupes;
            for (GroupeWN *g : {&synonymes, &hyperonymes, &hyponymes})
                if (!g->mots.empty())
                    groupes.push_back(std::move(*g));
            // The address of s is kept until the records are written, which holds because the
            // sense lists no longer change at this stage.
            if (!groupes.empty())
                groupesParSens.emplace_back(&s, std::move(groupes));
            if (!antonymes.mots.empty())
                antonymesParSens.emplace_back(&s, std::vector<GroupeWN>{std::move(antonymes)});
        }
        static char const *const kLibellesWN[5] = {"", "synonyms", "hypernyms", "hyponyms", "antonyms"};
        auto const ecrisRecord = [&](char const *genre, auto const &parSens) {
            if (parSens.empty())
                return;
            r.synonymes.Ligne({genre, Nombre(entree), "", "0"});
            std::size_t rang = 0;
            for (auto const &[s, groupes] : parSens) {
                // Counts the senses written in this record, not the ranks of the entry: if sense 2
                // has no group, sense 3 is written with rank 2. The sense number beside it is what
                // identifies the sense.
                ++rang;
                r.synonymes.Ligne({"SUPER", synsets.at(s->synset).definition});
                for (GroupeWN const &g : groupes) {
                    r.synonymes.Ligne({"GROUPE", kLibellesWN[g.type], "", Nombre(s->id), Nombre(rang),
                                       Nombre(uint64_t(g.type))});
                    r.synonymes.Ligne({"MARQUES", ""});
                    for (std::size_t k = 0; k < g.mots.size(); ++k) {
                        auto const &[e, mot] = g.mots[k];
                        // Computing the key also registers the group it names, so the loop over
                        // groupesVoirAussi has to come after the last entry.
                        uint32_t const cle = g.type == 1   ? cleSynonyme(e, s->synset)
                                             : g.type == 2 ? cleVoirAussi(g.synsetsMots[k], false)
                                                           : 0;
                        r.synonymes.Ligne({"SYN", "", mot, "", "", "", Nombre(e), "0", Nombre(cle), "0"});
                    }
                }
            }
        };
        ecrisRecord("MOT", groupesParSens);
        ecrisRecord("ANTONYMES", antonymesParSens);
    }
    // The groups the see-also keys name.
    for (auto const &[synset, hyponymes] : groupesVoirAussi) {
        uint32_t const cle = numerosVoirAussi.at(synset);
        // Key 3 gives group 6 for hyponyms and group 7 for hypernyms, so the two groups of a
        // synset cannot collide with each other or with those of another key.
        uint64_t const numero = 2 * uint64_t(cle) + (hyponymes ? 0 : 1);
        r.synonymes.Ligne({"CLE", hyponymes ? "0" : "1", Nombre(cle), Nombre(numero)});
        r.synonymes.Ligne({"NUMERO", Nombre(numero), hyponymes ? "hyponyms" : "hypernyms", "", "0", "0",
                           hyponymes ? "3" : "2"});
        // The words of these groups are written with key 0, so see-also links go no further from
        // here.
        r.synonymes.Ligne({"MARQUES", ""});
        for (auto const &[e, mot] : motsLies(synset, hyponymes))
            r.synonymes.Ligne({"SYN", "", mot, "", "", "", Nombre(e), "0", "0", "0"});
        ++r.nbGroupesVoirAussi;
    }
    // The definitions, once per synset.
    for (auto const &[entree, sens] : sensParEntree)
        for (SensWN const &s : sens) {
            // A synset shared by several entries is reached once for each of them; the first
            // writes its definition and examples.
            if (!definitionsEcrites.insert(s.synset).second)
                continue;
            SynsetWN const &syn = synsets.at(s.synset);
            r.definitions.Ligne({"def", Nombre(cleDefinition(s.synset)), "0", syn.definition});
            for (std::string const &e : syn.exemples)
                r.definitions.Ligne({"exemple", e});
        }
    return r;
}

} // namespace sources
