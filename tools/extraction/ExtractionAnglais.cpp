#include "tools/extraction/ExtractionAnglais.h"

#include <algorithm>
#include <map>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_map>

#include "tools/extraction/MotsOutilsAnglais.h"

using nbk::affixes::DictionnaireHunspell;
using nbk::affixes::FormeEngendree;
using nbk::affixes::RegleAffixe;

namespace quorvel::extraction {

namespace {

bool Finit(std::string_view s, std::string_view f) { return s.size() >= f.size() && s.substr(s.size() - f.size()) == f; }

bool EstMajuscule(char c) { return c >= 'A' && c <= 'Z'; }

bool Capitalise(std::string_view s) { return !s.empty() && EstMajuscule(s[0]); }

bool EnCapitales(std::string_view s)
{
    int lettres = 0;
    for (char c : s) {
        if (c >= 'a' && c <= 'z')
            return false;
        if (EstMajuscule(c))
            ++lettres;
    }
    return lettres >= 2;
}

bool AvecChiffre(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class Sorte { Aucune, S, Possessif, D, G, R, T, PlurielDerive, Derivee };

// What the last suffix does, from the text it adds to `base` (the word before
// it): an inflection only when the text is the bare ending, possibly after a
// doubled consonant ("stopped"); "-ised", "-ness", "-ers" make other words.
Sorte SorteDuSuffixe(RegleAffixe const &r, std::string const &base)
{
    std::string const a = DictionnaireHunspell::EnUtf8(r.ajoute);
    if (a == "'" || a == "'s" || a == "s'")
        return Sorte::Possessif;
    auto flexion = [&](std::initializer_list<char const *> fins) {
        for (char const *f : fins) {
            std::string_view const fin = f;
            if (a == fin)
                return true;
            // A doubled final consonant: "stop" + "ped".
            if (r.retire.empty() && a.size() == fin.size() + 1 && a.substr(1) == fin && !base.empty() &&
                a[0] == base.back() && std::string_view("aeiouy").find(a[0]) == std::string_view::npos)
                return true;
        }
        return false;
    };
    if (flexion({"s", "es", "ies"}))
        return Sorte::S;
    if (flexion({"ed", "d", "ied"}))
        return Sorte::D;
    if (flexion({"ing"}))
        return Sorte::G;
    if (flexion({"est", "st", "iest"}))
        return Sorte::T;
    if (flexion({"er", "r", "ier"}))
        return Sorte::R;
    if (Finit(a, "ings") || Finit(a, "ers") || Finit(a, "ors") || Finit(a, "ions") || Finit(a, "ments") ||
        Finit(a, "nesses") || Finit(a, "ists") || Finit(a, "isms"))
        return Sorte::PlurielDerive;
    return Sorte::Derivee;
}

struct Ajout {
    std::vector<Lecture> &sortie;
    std::string const &forme;
    void operator()(std::string lemme, char const *cat, std::vector<std::string> traits) const
    {
        sortie.push_back(Lecture{forme, std::move(lemme), cat, OrdonneTraits(std::move(traits)), ""});
    }
};

// The preterites and participles WordNet lists for a verb's lemma, each once
// (its "-ing" and third-person forms left out).
std::vector<std::string> PassesIrreguliers(std::string const &lemme, WordNet const &wn)
{
    std::vector<std::string> passes;
    for (auto const &f : wn.FormesIrregulieres(WordNet::Verbe, lemme))
        if (!Finit(f, "ing") && f != lemme + "s" && f != lemme + "es" &&
            std::find(passes.begin(), passes.end(), f) == passes.end())
            passes.push_back(f);
    return passes;
}

// The preterite is the lemma with an "a" for its "u" or "o" ("run" and "ran",
// "come" and "came", "become" and "became"): the participle is then the
// lemma. One other letter apart ("make" and "made", "sit" and "sat", "win"
// and "won", "dig" and "dug") is a form both preterite and participle.
bool ParticipeEnA(std::string const &lemme, std::string const &passe)
{
    if (passe.size() != lemme.size())
        return false;
    std::size_t diff = 0, pos = 0;
    for (std::size_t k = 0; k < lemme.size(); ++k)
        if (passe[k] != lemme[k])
            ++diff, pos = k;
    return diff == 1 && passe[pos] == 'a' && (lemme[pos] == 'u' || lemme[pos] == 'o');
}

// The preterite or participle of an irregular verb, from the spelling of the
// forms WordNet lists for its lemma.
void VerbeIrregulier(std::string const &forme, std::string const &lemme, WordNet const &wn, Ajout const &ajoute)
{
    if (Finit(forme, "ing")) {
        ajoute(lemme, "verbe", {"ppr"});
        return;
    }
    if (forme == lemme + "s" || forme == lemme + "es") {
        ajoute(lemme, "verbe", {"ipre", "3", "sg"});
        return;
    }
    std::vector<std::string> const passes = PassesIrreguliers(lemme, wn);
    if (passes.size() == 2) {
        std::string const &autre = passes[0] == forme ? passes[1] : passes[0];
        // sang/sung, drank/drunk, began/begun: the "u" is the participle.
        if (autre.size() == forme.size()) {
            std::size_t diff = 0, pos = 0;
            for (std::size_t k = 0; k < forme.size(); ++k)
                if (forme[k] != autre[k])
                    ++diff, pos = k;
            if (diff == 1 && (forme[pos] == 'u' || autre[pos] == 'u')) {
                ajoute(lemme, "verbe", {forme[pos] == 'u' ? "ppa" : "ipsi"});
                return;
            }
        }
        // went/gone, wrote/written, saw/seen: the one in "n" is the participle.
        bool const n1 = Finit(forme, "n") || Finit(forme, "ne");
        bool const n2 = Finit(autre, "n") || Finit(autre, "ne");
        if (n1 != n2) {
            ajoute(lemme, "verbe", {n1 ? "ppa" : "ipsi"});
            return;
        }
    }
    // ran/run, came/come: the participle is the lemma, the form only the preterite.
    if (passes.size() == 1 && ParticipeEnA(lemme, forme)) {
        ajoute(lemme, "verbe", {"ipsi"});
        return;
    }
    ajoute(lemme, "verbe", {"ipsi"});
    ajoute(lemme, "verbe", {"ppa"});
}

// The verbs whose preterite and past participle are spelt as the lemma ("put",
// "cut", "read"): WordNet lists no exception for them, since the spelling does
// not change, and Hunspell gives them no suffix.
constexpr std::string_view kPassesInvariables[] = {
    "bet",  "beset", "bid",    "broadcast", "burst", "cast",  "cost",    "cut",    "forecast", "hit",
    "hurt", "input", "let",    "misread",   "offset", "output", "preset", "put",   "quit",     "read",
    "recast", "reread", "reset", "rid",     "set",   "shed",  "shut",    "slit",   "split",    "spread",
    "sublet", "thrust", "typeset", "undercut", "upset", "wed", "wet",
};

// The lemma is also its own past participle when its one preterite is the
// lemma with an "a" ("run" and "ran", "come" and "came", "become" and
// "became"; not "make" and "made").
bool ParticipeEstLeLemme(std::string const &lemme, WordNet const &wn)
{
    std::vector<std::string> const passes = PassesIrreguliers(lemme, wn);
    return passes.size() == 1 && ParticipeEnA(lemme, passes[0]);
}

// The readings of a word standing on its own (no inflection suffix).
void LecturesDeBase(std::string const &mot, WordNet const &wn, Ajout const &ajoute, bool devine)
{
    std::string const bas = Minuscules(mot);
    bool trouve = false;
    bool const propre = Capitalise(mot) && bas != mot;
    if (AvecChiffre(mot)) {
        ajoute(mot, "num", {});
        return;
    }
    if (EnCapitales(mot)) {
        ajoute(mot, "abrev", {});
        return;
    }
    if (propre) {
        ajoute(mot, "nompr", {"sg"});
        trouve = true;
    }
    if (wn.EstLemme(WordNet::Nom, bas) && !propre) {
        ajoute(mot, "nom", {"sg"});
        trouve = true;
    }
    if (wn.EstLemme(WordNet::Verbe, bas) && !propre) {
        ajoute(mot, "verbe", {"inf", "ipre", "impe"});
        if (std::find(std::begin(kPassesInvariables), std::end(kPassesInvariables), bas) != std::end(kPassesInvariables)) {
            ajoute(mot, "verbe", {"ipsi"});
            ajoute(mot, "verbe", {"ppa"});
        } else if (ParticipeEstLeLemme(bas, wn)) {
            ajoute(mot, "verbe", {"ppa"});
        }
        trouve = true;
    }
    if (wn.EstLemme(WordNet::Adj, bas)) {
        ajoute(mot, "adj", {});
        trouve = true;
    }
    if (wn.EstLemme(WordNet::Adv, bas)) {
        ajoute(mot, "adv", {});
        trouve = true;
    }
    if (!propre) {
        // One-letter lemmas ("is" as the plural of "i") are letters' names, not words' plurals.
        for (auto const &l : wn.Exceptions(WordNet::Nom, bas))
            if (l != bas && l.size() > 1) {
                ajoute(l, "nom", {"pl"});
                trouve = true;
            }
        for (auto const &l : wn.Exceptions(WordNet::Verbe, bas))
            if (l != bas && l != "be" && l != "have" && l != "do") {
                VerbeIrregulier(bas, l, wn, ajoute);
                trouve = true;
            }
        for (int p : {WordNet::Adj, WordNet::Adv})
            for (auto const &l : wn.Exceptions(static_cast<WordNet::Pos>(p), bas))
                if (l != bas) {
                    ajoute(l, p == WordNet::Adj ? "adj" : "adv", {Finit(bas, "st") ? "sup" : "cmp"});
                    trouve = true;
                }
    }
    if (!propre) {
        // Regular inflections the dictionary lists as words of their own
        // ("goes"): WordNet's detachment rules, when they lead to a lemma.
        struct Regle {
            WordNet::Pos pos;
            char const *fin;
            char const *remplace;
            char const *traits;
        };
        static Regle const kRegles[] = {
            {WordNet::Nom, "s", "", "pl"},         {WordNet::Nom, "ses", "s", "pl"},
            {WordNet::Nom, "xes", "x", "pl"},      {WordNet::Nom, "zes", "z", "pl"},
            {WordNet::Nom, "ches", "ch", "pl"},    {WordNet::Nom, "shes", "sh", "pl"},
            {WordNet::Nom, "men", "man", "pl"},    {WordNet::Nom, "ies", "y", "pl"},
            {WordNet::Verbe, "s", "", "ipre 3 sg"}, {WordNet::Verbe, "ies", "y", "ipre 3 sg"},
            {WordNet::Verbe, "es", "e", "ipre 3 sg"}, {WordNet::Verbe, "es", "", "ipre 3 sg"},
            {WordNet::Verbe, "ed", "e", "ipsi"},   {WordNet::Verbe, "ed", "", "ipsi"},
            {WordNet::Verbe, "ed", "e", "ppa"},    {WordNet::Verbe, "ed", "", "ppa"},
            {WordNet::Verbe, "ing", "e", "ppr"},   {WordNet::Verbe, "ing", "", "ppr"},
            {WordNet::Adj, "er", "", "cmp"},       {WordNet::Adj, "est", "", "sup"},
            {WordNet::Adj, "er", "e", "cmp"},      {WordNet::Adj, "est", "e", "sup"},
        };
        static char const *const kCategories[] = {"nom", "verbe", "adj", "adv"};
        for (auto const &r : kRegles) {
            std::string_view const fin = r.fin;
            if (!Finit(bas, fin) || bas.size() <= fin.size() + 1 || wn.EstLemme(r.pos, bas))
                continue;
            std::string const lemme = bas.substr(0, bas.size() - fin.size()) + r.remplace;
            if (!wn.EstLemme(r.pos, lemme))
                continue;
            std::vector<std::string> traits;
            std::string_view t = r.traits;
            while (!t.empty()) {
                std::size_t const e = t.find(' ');
                traits.emplace_back(t.substr(0, e));
                t = e == std::string_view::npos ? std::string_view() : t.substr(e + 1);
            }
            ajoute(lemme, kCategories[r.pos], traits);
            trouve = true;
        }
    }
    if (trouve || !devine)
        return;
    // A possessive the dictionary lists as a word ("color's"): read as its noun.
    if (Finit(mot, "'s") && mot.size() > 2) {
        std::string const nom = mot.substr(0, mot.size() - 2);
        std::vector<Lecture> noms;
        LecturesDeBase(nom, wn, Ajout{noms, ajoute.forme}, false);
        for (auto &l : noms)
            if (l.categorie == "nom" || l.categorie == "nompr") {
                ajoute.sortie.push_back(std::move(l));
                trouve = true;
            }
        if (!trouve)
            ajoute(nom, Capitalise(nom) ? "nompr" : "nom", {});
        return;
    }
    // Not in WordNet: the ending says what kind of word it most likely is.
    if (Finit(bas, "ly"))
        ajoute(mot, "adv", {});
    else if (Finit(bas, "ness") || Finit(bas, "ment") || Finit(bas, "ion") || Finit(bas, "ity") ||
             Finit(bas, "ism") || Finit(bas, "ist") || Finit(bas, "ship") || Finit(bas, "hood") ||
             Finit(bas, "ance") || Finit(bas, "ence") || Finit(bas, "er") || Finit(bas, "or"))
        ajoute(mot, "nom", {"sg"});
    else if (Finit(bas, "able") || Finit(bas, "ible") || Finit(bas, "ive") || Finit(bas, "ful") ||
             Finit(bas, "less") || Finit(bas, "ous") || Finit(bas, "al") || Finit(bas, "ic"))
        ajoute(mot, "adj", {});
    else if (Finit(bas, "ers") || Finit(bas, "ors") || Finit(bas, "ings") || Finit(bas, "ions") ||
             Finit(bas, "ments") || Finit(bas, "ists") || Finit(bas, "isms"))
        ajoute(mot.substr(0, mot.size() - 1), "nom", {"pl"});
    else if (Finit(bas, "ise") || Finit(bas, "ize") || Finit(bas, "ify"))
        ajoute(mot, "verbe", {"inf", "ipre", "impe"});
    else
        ajoute(mot, "autre", {});
}

// A form's regions (bit 0 American, bit 1 British) and readings.
struct InfosForme {
    unsigned masque = 0;
    std::set<std::string> lectures;  // "lemme\tcategorie\ttraits"
};

// WordNet's lemmas of several words, with the forms that our own readings
// give their inflected word.
void AjouteLemmesComposes(WordNet const &wn, std::unordered_map<std::string, InfosForme> &formes)
{
    struct Flexion {
        std::string forme, traits;
        unsigned masque;
    };
    // The plurals of each noun, the forms of each verb (possessives and
    // contractions left out: "dogs'" is no plural to build on).
    std::unordered_map<std::string, std::vector<Flexion>> pluriels, verbes;
    for (auto const &[forme, i] : formes) {
        if (forme.find('\'') != std::string::npos)
            continue;
        for (std::string const &l : i.lectures) {
            std::size_t const t1 = l.find('\t');
            std::size_t const t2 = l.find('\t', t1 + 1);
            std::string_view const categorie = std::string_view(l).substr(t1 + 1, t2 - t1 - 1);
            std::string traits = l.substr(t2 + 1);
            if (categorie == "nom" && (" " + traits + " ").find(" pl ") != std::string::npos)
                pluriels[l.substr(0, t1)].push_back({forme, "pl", i.masque});
            else if (categorie == "verbe")
                verbes[l.substr(0, t1)].push_back({forme, std::move(traits), i.masque});
        }
    }
    auto const ajoute = [&](std::string const &forme, std::string const &lemme, char const *categorie,
                            std::string const &traits, unsigned masque) {
        InfosForme &i = formes[forme];
        i.masque |= masque;
        i.lectures.insert(lemme + '\t' + categorie + '\t' + traits);
    };
    static char const *const kCategories[] = {"nom", "verbe", "adj", "adv"};
    for (int p = WordNet::Nom; p <= WordNet::Adv; ++p) {
        for (std::string lemme : wn.LemmesComposes(static_cast<WordNet::Pos>(p))) {
            std::replace(lemme.begin(), lemme.end(), '_', ' ');
            // A lemma that is only blanks and joins is no word.
            std::size_t const premier = lemme.find(' ');
            std::size_t const dernier = lemme.rfind(' ');
            if (premier == 0 || dernier + 1 == lemme.size() || lemme.find("  ") != std::string::npos)
                continue;
            if (p == WordNet::Nom) {
                ajoute(lemme, lemme, "nom", "sg", 3);
                auto const f = pluriels.find(lemme.substr(dernier + 1));
                if (f != pluriels.end())
                    for (Flexion const &x : f->second)
                        ajoute(lemme.substr(0, dernier + 1) + x.forme, lemme, "nom", x.traits, x.masque);
            } else if (p == WordNet::Verbe) {
                ajoute(lemme, lemme, "verbe", OrdonneTraits({"inf", "ipre", "impe"}), 3);
                auto const f = verbes.find(lemme.substr(0, premier));
                if (f != verbes.end())
                    for (Flexion const &x : f->second)
                        ajoute(x.forme + lemme.substr(premier), lemme, "verbe", x.traits, x.masque);
            } else {
                ajoute(lemme, lemme, kCategories[p], "", 3);
            }
        }
    }
}

} // namespace

std::vector<Lecture> LecturesFormeAnglaise(FormeEngendree const &f, WordNet const &wn)
{
    std::vector<Lecture> sortie;
    Ajout const ajoute{sortie, f.forme};
    RegleAffixe const *dernier = f.suffixes[1] ? f.suffixes[1] : f.suffixes[0];
    if (!dernier) {
        LecturesDeBase(f.forme, wn, ajoute, true);
        return sortie;
    }
    // The word the last suffix was put on, prefix included.
    std::u32string base = f.entree->mot;
    if (f.suffixes[1])
        base = DictionnaireHunspell::AppliqueRegle(*f.suffixes[0], base);
    if (f.prefixe)
        base = DictionnaireHunspell::AppliqueRegle(*f.prefixe, base);
    std::string const b = DictionnaireHunspell::EnUtf8(base);
    std::string const bas = Minuscules(b);
    bool const propre = Capitalise(b) && bas != b;
    switch (SorteDuSuffixe(*dernier, b)) {
    case Sorte::S: {
        bool trouve = false;
        if (propre) {
            ajoute(b, "nompr", {"pl"});
            break;
        }
        if (wn.EstLemme(WordNet::Nom, bas)) {
            ajoute(b, "nom", {"pl"});
            trouve = true;
        }
        if (wn.EstLemme(WordNet::Verbe, bas)) {
            ajoute(b, "verbe", {"ipre", "3", "sg"});
            trouve = true;
        }
        if (!trouve)
            ajoute(b, "nom", {"pl"});
        break;
    }
    case Sorte::Possessif: {
        // The possessive reads as its noun; the number follows the noun's.
        std::vector<Lecture> noms;
        LecturesDeBase(b, wn, Ajout{noms, f.forme}, false);
        bool trouve = false;
        for (auto &l : noms)
            if (l.categorie == "nom" || l.categorie == "nompr" || l.categorie == "pron") {
                sortie.push_back(std::move(l));
                trouve = true;
            }
        if (!trouve)
            ajoute(b, propre ? "nompr" : "nom", {});
        break;
    }
    case Sorte::D:
        ajoute(b, "verbe", {"ipsi"});
        ajoute(b, "verbe", {"ppa"});
        if (wn.EstLemme(WordNet::Adj, Minuscules(f.forme)))
            ajoute(f.forme, "adj", {});
        break;
    case Sorte::G:
        ajoute(b, "verbe", {"ppr"});
        if (wn.EstLemme(WordNet::Nom, Minuscules(f.forme)))
            ajoute(f.forme, "nom", {"sg"});
        if (wn.EstLemme(WordNet::Adj, Minuscules(f.forme)))
            ajoute(f.forme, "adj", {});
        break;
    case Sorte::T:
        if (wn.EstLemme(WordNet::Adv, bas) && !wn.EstLemme(WordNet::Adj, bas))
            ajoute(b, "adv", {"sup"});
        else
            ajoute(b, "adj", {"sup"});
        break;
    case Sorte::R: {
        bool trouve = false;
        if (wn.EstLemme(WordNet::Adj, bas)) {
            ajoute(b, "adj", {"cmp"});
            trouve = true;
        } else if (wn.EstLemme(WordNet::Adv, bas)) {
            ajoute(b, "adv", {"cmp"});
            trouve = true;
        }
        if (wn.EstLemme(WordNet::Nom, Minuscules(f.forme)) || !trouve)
            ajoute(f.forme, "nom", {"sg"});
        break;
    }
    case Sorte::PlurielDerive: {
        // workers, buildings, nations: the plural of a derived noun. The same
        // spelling may be a verb's third person that the dictionary builds
        // only this way ("off" + "ers" for "offers", the verb "offer" listed
        // without its "s").
        std::string const singulier = f.forme.substr(0, f.forme.size() - 1);
        ajoute(singulier, "nom", {"pl"});
        if (wn.EstLemme(WordNet::Verbe, Minuscules(singulier)))
            ajoute(singulier, "verbe", {"ipre", "3", "sg"});
        break;
    }
    case Sorte::Aucune:
    case Sorte::Derivee:
        LecturesDeBase(f.forme, wn, ajoute, true);
        break;
    }
    return sortie;
}

std::vector<Lecture> LecturesAnglaises(DictionnaireHunspell const &us, DictionnaireHunspell const &gb,
                                      WordNet const &wn)
{
    std::unordered_map<std::string, InfosForme> formes;
    DictionnaireHunspell const *dicos[2] = {&us, &gb};
    for (unsigned k = 0; k < 2; ++k) {
        dicos[k]->PourChaqueEntree([&](auto const &, std::vector<FormeEngendree> const &fs) {
            for (auto const &f : fs) {
                InfosForme &i = formes[f.forme];
                i.masque |= 1u << k;
                for (auto const &l : LecturesFormeAnglaise(f, wn))
                    i.lectures.insert(l.lemme + '\t' + l.categorie + '\t' + l.traits);
            }
        });
    }
    // The function words: their table readings replace the guesses ("autre",
    // a capitalised "I" read as a proper noun) and join WordNet's.
    std::unordered_map<std::string, std::vector<MotOutil const *>> outils;
    for (std::size_t i = 0; i < kNombreMotsOutilsAnglais; ++i)
        outils[kMotsOutilsAnglais[i].forme].push_back(&kMotsOutilsAnglais[i]);
    for (auto const &[forme, mots] : outils) {
        InfosForme &i = formes[forme];
        if (i.masque == 0)
            i.masque = 3;
        for (auto it = i.lectures.begin(); it != i.lectures.end();)
            if (it->find("\tautre\t") != std::string::npos || it->find("\tnompr\t") != std::string::npos)
                it = i.lectures.erase(it);
            else
                ++it;
        for (auto const *m : mots)
            i.lectures.insert(std::string(m->lemme) + '\t' + m->categorie + '\t' + m->traits);
    }
    AjouteLemmesComposes(wn, formes);
    std::vector<Lecture> sortie;
    for (auto const &[forme, i] : formes) {
        char const *region = i.masque == 3 ? "*" : i.masque == 1 ? "us" : "gb";
        for (auto const &l : i.lectures) {
            std::size_t const t1 = l.find('\t');
            std::size_t const t2 = l.find('\t', t1 + 1);
            sortie.push_back(Lecture{forme, l.substr(0, t1), l.substr(t1 + 1, t2 - t1 - 1), l.substr(t2 + 1), region});
        }
    }
    return sortie;
}

} // namespace quorvel::extraction
