#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/types/InfoFormeDico.h"
#include "modules/common/lexique/TraitsLexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/regles/OutilsRegles.h"
#include "modules/common/regles/ReglesLangue.h"
#include "modules/common/regles/ReglesSegment.h"

using namespace std::string_view_literals;

// The typographic conventions: the typewriter apostrophe and quotation marks
// against the typographic ones the settings choose, three full stops for an
// ellipsis, oe and ae where the dictionaries spell the word with its ligature,
// capitals that lost their accent. Words are looked up only when they hold a
// candidate (an oe or ae, an unaccented capital vowel or C): the rule runs on
// every sentence.

namespace regles {

namespace {

using UC = UniCaractere;

constexpr char16_t kApostropheDroite = u'\'';
constexpr char16_t kApostropheTypo = u'\u2019';
constexpr char16_t kGuillemetDroit = u'"';
constexpr char16_t kGuillemetAnglaisOuvrant = u'\u201C';
constexpr char16_t kGuillemetAnglaisFermant = u'\u201D';
constexpr char16_t kGuillemetFrancaisOuvrant = u'\u00AB';
constexpr char16_t kGuillemetFrancaisFermant = u'\u00BB';
constexpr char16_t kPointsDeSuspension = u'\u2026';

// eTypeEspace values of the blanks a correction asks for.
constexpr int kEspaceInsecable = 1;
constexpr int kEspaceFine = 2;

// A run of blank-free text around a word or sign is code, not prose, when it
// holds one of these, or a name touching a bracket (a call, an index): the
// conventions of prose do not apply there ("x='a'", "print('ok')", "a_b",
// "C:\\Program Files").
constexpr std::u16string_view kSignesDeCode = u"_={}<>\\|`$#@^~*/%";

// A token of the segment, as the rule reads it.
struct Jeton {
    int32_t no;
    std::size_t pos;
    std::size_t lg;
};

// The tokens of the segment that are its own: not a daughter's (the reading
// jumps over the daughters, so that the segments of a sentence read each
// token once between them), not left out of the analysis. Positions past
// what a token record holds are no longer exact: the reading stops there.
std::vector<Jeton> JetonsDuSegment(ContexteRegles const &c, std::u16string_view texte)
{
    std::vector<Jeton> jetons;
    PhraseImpl const &phrase = c.phrase;
    int32_t const premier = std::max<int32_t>(c.segment.JetonDebut(), 0);
    int32_t const dernier = std::min(c.segment.JetonFin(), phrase.NbJetons());
    if (dernier <= premier)
        return jetons;
    std::vector<std::pair<int32_t, int32_t>> filles;
    if (Segment::Filles const *f = c.segment.DonneFilles())
        for (Segment const *fille : *f)
            if (fille->JetonDebut() < fille->JetonFin())
                filles.emplace_back(fille->JetonDebut(), fille->JetonFin());
    std::sort(filles.begin(), filles.end());
    auto fille = filles.begin();
    std::size_t finPrecedent = 0;
    for (int32_t j = premier; j < dernier; ++j) {
        while (fille != filles.end() && fille->second <= j)
            ++fille;
        if (fille != filles.end() && fille->first <= j) {
            j = fille->second - 1;
            continue;
        }
        std::size_t const pos = phrase.PosDansTexteOrigAnalyse(j);
        std::size_t const lg = phrase.LgJetonDansTexteOrigAnalyse(j);
        if (lg == 0)
            continue;
        if (pos < finPrecedent || pos + lg > texte.size() ||
            (phrase.PositionsSaturees() && pos + lg >= static_cast<std::size_t>(PhraseImpl::kPositionMax)))
            break;
        finPrecedent = pos + lg;
        if (!phrase.IgnoreAnalyse(j))
            jetons.push_back({j, pos, lg});
    }
    return jetons;
}

// The stretches of a sentence's text that are code: blank-free runs holding
// a sign of code, and whatever stands between backquotes. They are read over
// the whole sentence, since a segment may hold only part of a run ("x="a""
// puts "a" in a segment of its own).
class ZonesDeCode {
public:
    ZonesDeCode() = default;
    ZonesDeCode(std::u16string_view texte, std::size_t debut, std::size_t fin)
    {
        std::size_t run = debut;
        std::size_t ouvertureCode = std::u16string_view::npos; // an open backquote
        bool code = false;
        for (std::size_t i = debut; i <= fin; ++i) {
            bool const finDeRun = i == fin || UC::EstBlanc(texte[i]) || UC::EstReturn(texte[i]);
            if (finDeRun) {
                if (code && i > run)
                    zones.emplace_back(run, i);
                run = i + 1;
                code = false;
                continue;
            }
            char16_t const ch = texte[i];
            if (ch == u'`') {
                if (ouvertureCode == std::u16string_view::npos) {
                    ouvertureCode = i;
                } else {
                    zones.emplace_back(ouvertureCode, i + 1);
                    ouvertureCode = std::u16string_view::npos;
                }
            }
            // A call: a name touching its parenthesis ("print('a')").
            bool const appel = (ch == u'(' || ch == u'[') && i > run &&
                               (UC::EstLettre(texte[i - 1]) || UC::EstChiffre(texte[i - 1]));
            code = code || appel || kSignesDeCode.find(ch) != std::u16string_view::npos;
        }
        // A run inside backquotes overlaps their zone: the zones are merged
        // so that one search finds a position.
        std::sort(zones.begin(), zones.end());
        std::size_t n = 0;
        for (auto const &z : zones) {
            if (n > 0 && z.first <= zones[n - 1].second)
                zones[n - 1].second = std::max(zones[n - 1].second, z.second);
            else
                zones[n++] = z;
        }
        zones.resize(n);
    }

    bool Contient(std::size_t pos) const
    {
        auto const it = std::upper_bound(zones.begin(), zones.end(), pos,
                                         [](std::size_t p, auto const &z) { return p < z.first; });
        return it != zones.begin() && pos < std::prev(it)->second;
    }

private:
    std::vector<std::pair<std::size_t, std::size_t>> zones;
};

char16_t Minuscule(char16_t c)
{
    return UC::Minuscule(c);
}

bool EgalSansCasse(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return Minuscule(x) == Minuscule(y); });
}

// 27" is inches, not a quotation.
bool EstPouces(std::u16string_view texte, std::size_t pos)
{
    return pos > 0 && UC::EstChiffre(texte[pos - 1]);
}

// What the rule reads of the whole sentence, once for all its segments (the
// segments of a sentence are analysed one after the other on one thread):
// its code zones, and the straight quotation marks of its prose, whose rank
// tells an opening one from a closing one where blanks do not.
struct LecturePhrase {
    ZonesDeCode code;
    std::vector<std::size_t> guillemetsDroits;
    // Straight apostrophes that open a quotation ('like this'): after a
    // blank or an opening sign, before a letter.
    std::vector<std::size_t> apostrophesOuvrantes;
};

// What follows an apostrophe that opens no quotation: English words that
// start with an elision ('em, 'tis), the endings of contractions and
// possessives after a closing quotation mark (the "/"'s).
constexpr std::array<std::u16string_view, 15> kElisionsInitiales = {
    u"em", u"tis", u"twas", u"cause", u"til", u"bout", u"n", u"cos",
    u"s",  u"d",   u"ll",   u"re",    u"ve",  u"m",    u"t",
};

bool OuvreUneCitation(std::u16string_view texte, std::size_t p)
{
    if (texte[p] != u'\'' || p + 1 >= texte.size() || !UC::EstLettre(texte[p + 1]))
        return false;
    if (p > 0) {
        char16_t const avant = texte[p - 1];
        if (!(UC::EstBlanc(avant) || UC::EstReturn(avant) || avant == u'(' || avant == u'[' || avant == u'\u201C' ||
              avant == u'\u00AB' || avant == u'\u2014' || avant == u'\u2013'))
            return false;
    }
    std::size_t fin = p + 1;
    while (fin < texte.size() && UC::EstLettre(texte[fin]))
        ++fin;
    std::u16string_view const mot = texte.substr(p + 1, fin - p - 1);
    return std::none_of(kElisionsInitiales.begin(), kElisionsInitiales.end(),
                        [mot](std::u16string_view e) { return EgalSansCasse(mot, e); });
}

LecturePhrase const &LisPhrase(PhraseImpl const &phrase, std::u16string_view texte)
{
    thread_local struct {
        boost::uuids::uuid uuid{};
        char16_t const *debut = nullptr;
        std::size_t taille = std::u16string_view::npos;
        LecturePhrase lecture;
    } derniere;
    if (derniere.taille != texte.size() || derniere.debut != texte.data() || derniere.uuid != phrase.DonneUUID()) {
        derniere.lecture.code = ZonesDeCode(texte, 0, texte.size());
        derniere.lecture.guillemetsDroits.clear();
        derniere.lecture.apostrophesOuvrantes.clear();
        for (std::size_t p = 0; p < texte.size(); ++p) {
            // A mark after a digit is inches unless it closes a quotation
            // ("0" and "1").
            bool const fermeture = derniere.lecture.guillemetsDroits.size() % 2 == 1;
            if (texte[p] == u'"' && (fermeture || !EstPouces(texte, p)) && !derniere.lecture.code.Contient(p))
                derniere.lecture.guillemetsDroits.push_back(p);
            if (OuvreUneCitation(texte, p) && !derniere.lecture.code.Contient(p))
                derniere.lecture.apostrophesOuvrantes.push_back(p);
        }
        derniere.uuid = phrase.DonneUUID();
        derniere.debut = texte.data();
        derniere.taille = texte.size();
    }
    return derniere.lecture;
}

bool EstLettre(char16_t c)
{
    return UC::EstLettre(c);
}

// A form the dictionaries hold, spelled as stored.
struct FormeConnue {
    std::u16string texte;
    bool nomPropre = false;
};

// The forms the dictionaries hold for a text, whatever its case and accents.
std::vector<FormeConnue> FormesConnues(ContexteRegles const &c, std::u16string const &texte)
{
    std::vector<FormeConnue> formes;
    if (!c.cherche)
        return formes;
    for (analyseur::VerificateurMots::Forme const &f : c.cherche(texte))
        if (f)
            formes.push_back({std::u16string(f->DonneChaine().Prete()),
                              f->DonneNoCateg() == static_cast<unsigned int>(lexique::Categorie::NomPropre)});
    return formes;
}

// ---- Ligatures ----

// The word with each oe and ae written as its ligature (the case of the pair
// kept: oe œ, Oe and OE Œ); empty when it holds none.
std::u16string AvecLigatures(std::u16string_view mot)
{
    std::u16string r;
    bool change = false;
    for (std::size_t i = 0; i < mot.size(); ++i) {
        char16_t const a = mot[i];
        char16_t const b = i + 1 < mot.size() ? mot[i + 1] : u'\0';
        char16_t lig = 0;
        if (a == u'o' && b == u'e')
            lig = u'\u0153';
        else if (a == u'O' && (b == u'e' || b == u'E'))
            lig = u'\u0152';
        else if (a == u'a' && b == u'e')
            lig = u'\u00E6';
        else if (a == u'A' && (b == u'e' || b == u'E'))
            lig = u'\u00C6';
        if (lig != 0) {
            r += lig;
            ++i;
            change = true;
        } else {
            r += a;
        }
    }
    if (!change)
        r.clear();
    return r;
}

// The spelling with ligatures that the dictionaries give the part, or empty
// ("coexister", "maestro" have none). French writes the ligature wherever
// the word has one ("vitae" is "vitæ"); English only keeps it in words that
// have no other spelling.
std::u16string Ligature(ContexteRegles const &c, std::u16string_view partie)
{
    std::u16string const candidat = AvecLigatures(partie);
    if (candidat.empty())
        return {};
    bool trouve = false;
    for (FormeConnue const &f : FormesConnues(c, candidat))
        trouve = trouve || EgalSansCasse(f.texte, candidat);
    if (!trouve)
        return {};
    if (!DonneReglesLangue(c.langue)->typographieFrancaise)
        for (FormeConnue const &f : FormesConnues(c, std::u16string(partie)))
            if (EgalSansCasse(f.texte, partie))
                return {};
    return candidat;
}

// ---- Accented capitals ----

// Capitals that French accents and that a writer often leaves bare.
bool EstCapitaleSansAccent(char16_t c)
{
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U' || c == u'C';
}

// Whether the stored form is the part with accents given back to its bare
// capitals, and nothing else changed.
bool AccentueLesCapitales(std::u16string_view forme, std::u16string_view partie)
{
    if (forme.size() != partie.size())
        return false;
    bool change = false;
    for (std::size_t i = 0; i < partie.size(); ++i) {
        char16_t const p = partie[i];
        char16_t const f = forme[i];
        if (Minuscule(f) == Minuscule(p))
            continue;
        if (!EstCapitaleSansAccent(p) || UC::SansAccent(UC::Majuscule(f)) != p)
            return false;
        change = true;
    }
    return change;
}

// The part with the accents of its capitals, when the dictionaries know one
// such spelling and not the bare one ("Etat" "État", "ECOLE" "ÉCOLE"; "PRES"
// stays: "près" or "prés"); empty otherwise. A name keeps the spelling its
// bearer chose ("Eric" may be no "Éric").
std::u16string AccentsDesCapitales(ContexteRegles const &c, std::u16string_view partie)
{
    analyseur::eCasse const casse = analyseur::DonneCasse(partie);
    if (casse != analyseur::eCasse::Titre && casse != analyseur::eCasse::Majuscules)
        return {};
    bool candidat = false;
    for (std::size_t i = 0; i < partie.size() && !candidat; ++i)
        candidat = EstCapitaleSansAccent(partie[i]) && (casse == analyseur::eCasse::Majuscules || i == 0);
    if (!candidat)
        return {};
    std::u16string accentuee;
    for (FormeConnue const &f : FormesConnues(c, std::u16string(partie))) {
        if (EgalSansCasse(f.texte, partie))
            return {}; // the bare spelling is a word of its own
        if (f.nomPropre || !AccentueLesCapitales(f.texte, partie))
            continue;
        std::u16string const ecrite = analyseur::AppliqueCasse(f.texte, casse);
        if (!accentuee.empty() && accentuee != ecrite)
            return {}; // two readings: nothing to choose
        accentuee = ecrite;
    }
    return accentuee;
}

// ---- Detections ----

Detection Convention(uint16_t code, int32_t debut, int32_t fin, std::u16string correction,
                     std::u16string_view explication)
{
    Detection d;
    d.genre = eGenreRegle::Convention;
    d.code = code;
    d.jetonDebut = debut;
    d.jetonFin = fin;
    d.correction = std::move(correction);
    d.explication = std::u16string(explication);
    return d;
}

class Conventions {
public:
    Conventions(ContexteRegles const &c_, std::vector<Detection> &detections_)
        : c(c_), r(c_.reglages), langue(*DonneReglesLangue(c_.langue)), textes(langue.conventions),
          francais(langue.typographieFrancaise), detections(detections_),
          texte(c_.phrase.DonneTexteOrigAnalyse().Prete()), jetons(JetonsDuSegment(c_, texte)),
          phraseLue(LisPhrase(c_.phrase, texte)), code(phraseLue.code)
    {
    }

    void Detecte()
    {
        if (jetons.empty())
            return;
        for (std::size_t i = 0; i < c.mots.size(); ++i)
            if (i >= c.inconnus.size() || !c.inconnus[i])
                Mot(i);
        if (r.apostropheTypographique)
            ApostrophesFinales();
        if (r.guillemets != eGuillemets::Droits)
            Guillemets();
        if (!francais && r.guillemets == eGuillemets::Anglais && r.apostropheTypographique)
            ApostrophesOuvrantes();
        if (r.points)
            Points();
        if (r.tirets)
            Tirets();
    }

private:
    // The token that starts at pos, or null.
    Jeton const *JetonA(std::size_t pos) const
    {
        auto const it = std::lower_bound(jetons.begin(), jetons.end(), pos,
                                         [](Jeton const &j, std::size_t p) { return j.pos < p; });
        return it != jetons.end() && it->pos == pos ? &*it : nullptr;
    }

    char16_t Car(std::size_t pos) const { return pos < texte.size() ? texte[pos] : u'\0'; }

    // One word: its apostrophes, ligatures and capitals make one correction,
    // since a word carries one error.
    void Mot(std::size_t i)
    {
        analyseur::MotSegment const &mot = c.mots[i];
        if (mot.texte.empty() || code.Contient(mot.debut))
            return;
        if (ACandidat(mot.texte))
            Corrige(i);
    }

    // Whether the word holds something the rule may change: most words hold
    // nothing, and are left without a copy nor a look-up.
    bool ACandidat(std::u16string_view mot) const
    {
        bool const capitale = francais && r.majusculesAccentuees;
        for (std::size_t k = 0; k < mot.size(); ++k) {
            char16_t const ch = mot[k];
            if (ch == kApostropheDroite && r.apostropheTypographique)
                return true;
            if (r.ligatures && (ch == u'o' || ch == u'O' || ch == u'a' || ch == u'A') && k + 1 < mot.size() &&
                (mot[k + 1] == u'e' || mot[k + 1] == u'E'))
                return true;
            if (capitale && EstCapitaleSansAccent(ch))
                return true;
        }
        return false;
    }

    void Corrige(std::size_t i)
    {
        analyseur::MotSegment const &mot = c.mots[i];
        uint16_t raison = 0;
        std::u16string_view explication;
        auto const retiens = [&](uint16_t code_, std::u16string_view e) {
            // The explanation of the change that matters most: a letter, then
            // an apostrophe.
            if (raison == 0 || raison == kCodeApostrophe) {
                raison = code_;
                explication = e;
            }
        };

        // The parts of the word between its joiners, each looked at alone
        // ("l'oeuvre", "chef-d'oeuvre", "l'Etat"), and the joiners between them.
        std::u16string_view const ecrit(mot.texte);
        std::u16string corrige;
        corrige.reserve(ecrit.size());
        std::size_t debut = 0;
        for (;;) {
            std::size_t fin = debut;
            while (fin < ecrit.size() && !analyseur::EstApostrophe(ecrit[fin]) && !analyseur::EstTrait(ecrit[fin]))
                ++fin;
            std::u16string_view const partie = ecrit.substr(debut, fin - debut);
            std::u16string remplace;
            if (!partie.empty() && r.ligatures)
                remplace = Ligature(c, partie);
            if (!remplace.empty())
                retiens(kCodeLigature, textes.ligature);
            if (!partie.empty() && francais && r.majusculesAccentuees &&
                (analyseur::DonneCasse(partie) != analyseur::eCasse::Majuscules || EnCapitales(i))) {
                std::u16string accents = AccentsDesCapitales(c, remplace.empty() ? partie : remplace);
                if (!accents.empty()) {
                    remplace = std::move(accents);
                    retiens(kCodeMajusculeAccentuee, textes.capitale);
                }
            }
            corrige += remplace.empty() ? partie : std::u16string_view(remplace);
            if (fin >= ecrit.size())
                break;
            // A typewriter apostrophe between two letters.
            char16_t joint = ecrit[fin];
            if (r.apostropheTypographique && joint == kApostropheDroite && fin > 0 && EstLettre(ecrit[fin - 1]) &&
                fin + 1 < ecrit.size() && EstLettre(ecrit[fin + 1])) {
                joint = kApostropheTypo;
                retiens(kCodeApostrophe, textes.apostrophe);
            }
            corrige += joint;
            debut = fin + 1;
        }
        if (francais && r.majusculesAccentuees && mot.texte == u"A"sv && APrepositionEnTete(i)) {
            corrige.assign(1, u'\u00C0');
            retiens(kCodeMajusculeAccentuee, textes.capitale);
        }
        if (corrige != mot.texte)
            detections.push_back(Convention(raison, mot.jetonDebut, mot.jetonFin, std::move(corrige), explication));
    }

    // An apostrophe that ends a word ("jusqu' à", "the students' books") is
    // a token of its own, reported alone: it is read from the segment's
    // tokens, since the word before it may be another segment's ('quoted').
    void ApostrophesFinales()
    {
        std::vector<std::size_t> const &ouvrantes = phraseLue.apostrophesOuvrantes;
        for (Jeton const &j : jetons) {
            if (j.lg != 1 || texte[j.pos] != kApostropheDroite || j.pos == 0 || !EstLettre(texte[j.pos - 1]) ||
                EstLettre(Car(j.pos + 1)) || code.Contient(j.pos))
                continue;
            // In French, a straight apostrophe that closes a quotation opened
            // by another is a quotation mark of the writer's: neither is
            // touched.
            if (francais && !ouvrantes.empty() && ouvrantes.front() < j.pos)
                continue;
            detections.push_back(
                Convention(kCodeApostrophe, j.no, j.no + 1, std::u16string(1, kApostropheTypo), textes.apostrophe));
        }
    }

    // Whether the i-th word stands in a stretch of capitals (a title, a
    // sign): a word in capitals alone among small letters is rather an
    // acronym ("la même ERE"), whose letters have no accent to restore.
    bool EnCapitales(std::size_t i) const
    {
        auto const capitales = [this](std::size_t k) {
            if (k >= c.mots.size())
                return false;
            std::u16string_view t(c.mots[k].texte);
            // The word after its elision: "L'ECOLE".
            std::size_t const apostrophe = t.find_last_of(u"'\u2019");
            if (apostrophe != std::u16string_view::npos)
                t = t.substr(apostrophe + 1);
            return t.size() >= 2 && analyseur::DonneCasse(t) == analyseur::eCasse::Majuscules;
        };
        return (i > 0 && capitales(i - 1)) || capitales(i + 1);
    }

    // Whether the bare capital "A", the i-th word, is the preposition "À"
    // opening the sentence: nothing but signs before it in the sentence, and
    // after a blank a word in small letters that does not make it the letter.
    bool APrepositionEnTete(std::size_t i) const
    {
        if (i != 0 || i + 1 >= c.mots.size())
            return false;
        analyseur::MotSegment const &a = c.mots[i];
        analyseur::MotSegment const &suivant = c.mots[i + 1];
        for (std::size_t p = 0; p < a.debut; ++p)
            if (UC::EstLettre(texte[p]) || UC::EstChiffre(texte[p]))
                return false;
        std::size_t const finA = a.debut + a.texte.size();
        if (suivant.debut <= finA)
            return false;
        for (std::size_t p = finA; p < suivant.debut; ++p)
            if (!UC::EstBlanc(texte[p]))
                return false;
        // A word the dictionaries do not know may be English: "A nice day".
        if (!UC::EstMinuscule(suivant.texte.front()) || (i + 1 < c.inconnus.size() && c.inconnus[i + 1]))
            return false;
        std::u16string_view tete(suivant.texte);
        tete = tete.substr(0, std::min(tete.find_first_of(u"'\u2019-"), tete.size()));
        return !EstDansTable(langue.apresLettreA, tete);
    }

    // ---- Quotation marks ----

    static bool EstFermante(char16_t ch)
    {
        return ch == u'\0' || UC::EstBlanc(ch) || UC::EstReturn(ch) || ch == u',' || ch == u'.' || ch == u';' ||
               ch == u':' || ch == u'!' || ch == u'?' || ch == u')' || ch == u']' || ch == u'}' ||
               ch == kPointsDeSuspension || ch == kApostropheDroite || ch == kApostropheTypo;
    }
    static bool EstOuvrante(char16_t ch)
    {
        return ch == u'\0' || UC::EstBlanc(ch) || UC::EstReturn(ch) || ch == u'(' || ch == u'[' || ch == u'{' ||
               ch == u'\u2014' || ch == u'\u2013';
    }

    // Whether the quotation mark at that token opens a quotation: its
    // surroundings say so ("dit "oui", puis"); when they do not (blanks on
    // both sides, or none), its rank among the marks of the sentence.
    bool Ouvre(Jeton const &j, bool ouvertureParDefaut) const
    {
        char16_t const avant = j.pos > 0 ? texte[j.pos - 1] : u'\0';
        char16_t const apres = Car(j.pos + 1);
        bool const libreAvant = EstOuvrante(avant);
        bool const libreApres = EstFermante(apres);
        if (libreAvant != libreApres)
            return libreAvant;
        return ouvertureParDefaut;
    }

    // Whether the straight quotation mark at pos comes first, third... in
    // the sentence's prose: it then opens a quotation.
    bool RangPair(std::size_t pos) const
    {
        std::vector<std::size_t> const &g = phraseLue.guillemetsDroits;
        return (std::lower_bound(g.begin(), g.end(), pos) - g.begin()) % 2 == 0;
    }

    // How deep inside « » the start of the segment lies, from the sentence's
    // text before it.
    int ProfondeurAvant(std::size_t pos) const
    {
        int profondeur = 0;
        for (std::size_t p = 0; p < pos && p < texte.size(); ++p) {
            if (texte[p] == kGuillemetFrancaisOuvrant)
                ++profondeur;
            else if (texte[p] == kGuillemetFrancaisFermant && profondeur > 0)
                --profondeur;
        }
        return profondeur;
    }

    void Guillemets()
    {
        bool const versFrancais = r.guillemets == eGuillemets::Francais && francais;
        bool const typeFr = r.guillemets == eGuillemets::Francais;
        int profondeur = -1; // inside « »: computed when first needed
        for (Jeton const &j : jetons) {
            if (j.lg != 1)
                continue;
            char16_t const ch = texte[j.pos];
            if (ch == kGuillemetFrancaisOuvrant || ch == kGuillemetFrancaisFermant) {
                if (profondeur >= 0)
                    profondeur = std::max(0, profondeur + (ch == kGuillemetFrancaisOuvrant ? 1 : -1));
                continue;
            }
            bool const droit = ch == kGuillemetDroit;
            bool const anglais = ch == kGuillemetAnglaisOuvrant || ch == kGuillemetAnglaisFermant;
            if (!droit && !(anglais && versFrancais))
                continue;
            if (code.Contient(j.pos))
                continue;
            if (droit) {
                if (!std::binary_search(phraseLue.guillemetsDroits.begin(), phraseLue.guillemetsDroits.end(), j.pos))
                    continue; // inches
            } else {
                // “ ” inside « » are the inner quotation marks of French.
                if (profondeur < 0)
                    profondeur = ProfondeurAvant(j.pos);
                if (profondeur > 0)
                    continue;
            }
            bool const ouvre = anglais ? Ouvre(j, ch == kGuillemetAnglaisOuvrant) : Ouvre(j, RangPair(j.pos));
            Detection d;
            if (versFrancais) {
                int const type = r.fineDansGuillemets && r.espaceFineDisponible ? kEspaceFine : kEspaceInsecable;
                d = Convention(kCodeGuillemets, j.no, j.no + 1,
                               std::u16string(1, ouvre ? kGuillemetFrancaisOuvrant : kGuillemetFrancaisFermant),
                               textes.guillemetsFr);
                // French quotation marks hold their quotation between
                // non-breaking spaces: the correction puts them in.
                if (ouvre) {
                    d.espacement.corrigeEspacesSuiv = true;
                    d.espacement.nbBlancsSuiv = 1;
                    d.espacement.typeEspaceSuiv = type;
                } else if (j.no > 0) {
                    d.espacement.corrigeEspacesPrec = true;
                    d.espacement.nbBlancsPrec = 1;
                    d.espacement.typeEspacePrec = type;
                }
            } else {
                char16_t const signe = typeFr ? (ouvre ? kGuillemetFrancaisOuvrant : kGuillemetFrancaisFermant)
                                              : (ouvre ? kGuillemetAnglaisOuvrant : kGuillemetAnglaisFermant);
                d = Convention(kCodeGuillemets, j.no, j.no + 1, std::u16string(1, signe),
                               typeFr ? textes.guillemetsFr : textes.guillemetsEn);
            }
            detections.push_back(std::move(d));
        }
    }

    // English opening single quotation marks ('like this'): the closing one
    // is an apostrophe at the end of a word, made ’ with the others.
    void ApostrophesOuvrantes()
    {
        for (std::size_t const p : phraseLue.apostrophesOuvrantes)
            if (Jeton const *j = JetonA(p); j != nullptr && j->lg == 1)
                detections.push_back(Convention(kCodeGuillemets, j->no, j->no + 1, std::u16string(1, u'\u2018'),
                                                textes.guillemetsEn));
    }

    // ---- Dashes ----

    // A hyphen (or two, as typewriters set a dash) standing alone between two
    // blanks inside a line: "Paris - la ville" sets a dash. Not a bullet at
    // the start of a line, not a minus between two numbers ("10 - 5"), not
    // inside code.
    void Tirets()
    {
        for (Jeton const &j : jetons) {
            if (j.lg > 2 || texte[j.pos] != u'-' || texte[j.pos + j.lg - 1] != u'-' || code.Contient(j.pos))
                continue;
            auto const blanc = [](char16_t c) { return UC::EstBlanc(c) && !UC::EstReturn(c) && c != u'\n'; };
            std::size_t avant = j.pos;
            while (avant > 0 && blanc(texte[avant - 1]))
                --avant;
            std::size_t apres = j.pos + j.lg;
            while (apres < texte.size() && blanc(texte[apres]))
                ++apres;
            if (avant == j.pos || apres == j.pos + j.lg || avant == 0 || apres >= texte.size())
                continue;
            char16_t const gauche = texte[avant - 1];
            char16_t const droite = texte[apres];
            // The blanks of a line break do not keep the hyphen inside its line.
            PhraseImpl const &phrase = c.phrase;
            if (phrase.DonneBlancsIncluentRC(j.no) || (j.no > 0 && phrase.DonneBlancsIncluentRC(j.no - 1)))
                continue;
            if (UC::EstChiffre(gauche) && UC::EstChiffre(droite))
                continue;
            if (!UC::EstLettre(gauche) && !UC::EstChiffre(gauche) && gauche != u')' && gauche != u'\u00BB' &&
                gauche != u'\u201D')
                continue;
            if (!UC::EstLettre(droite) && !UC::EstChiffre(droite) && droite != u'(' && droite != u'\u00AB' &&
                droite != u'\u201C')
                continue;
            detections.push_back(Convention(kCodeTiret, j.no, j.no + 1, u"\u2013", textes.tiret));
        }
    }

    // ---- Ellipsis ----

    // Three full stops and no more, as three tokens or one (in French also
    // two, or four to six, typed for one); not inside code nor between digits
    // ("1...10").
    void Points()
    {
        for (std::size_t k = 0; k < jetons.size(); ++k) {
            Jeton const &j = jetons[k];
            if (texte[j.pos] != u'.')
                continue;
            std::size_t fin = k;
            std::size_t finPos = j.pos + j.lg;
            bool queDesPoints = true;
            for (std::size_t p = j.pos; p < finPos; ++p)
                queDesPoints = queDesPoints && texte[p] == u'.';
            while (queDesPoints && fin + 1 < jetons.size() && jetons[fin + 1].pos == finPos &&
                   texte[jetons[fin + 1].pos] == u'.') {
                ++fin;
                for (std::size_t p = jetons[fin].pos; p < jetons[fin].pos + jetons[fin].lg; ++p)
                    queDesPoints = queDesPoints && texte[p] == u'.';
                finPos = jetons[fin].pos + jetons[fin].lg;
            }
            std::size_t const n = finPos - j.pos;
            bool const isole = (j.pos == 0 || texte[j.pos - 1] != u'.') && Car(finPos) != u'.';
            bool const entreChiffres = j.pos > 0 && UC::EstChiffre(texte[j.pos - 1]) && UC::EstChiffre(Car(finPos));
            if (queDesPoints && isole && !entreChiffres && !code.Contient(j.pos) &&
                (n == 3 || (langue.typographieFrancaise && EllipseMalFrappee(j.pos, finPos))))
                Ellipse(j.pos, j.no, jetons[fin].no + 1);
            k = fin;
        }
        // "etc…": the ellipsis character itself after "etc".
        for (Jeton const &j : jetons)
            if (texte[j.pos] == kPointsDeSuspension && j.lg == 1 && !code.Contient(j.pos) &&
                (FinitParEtc(j.pos) || FinitParEtcPoint(j.pos)))
                Ellipse(j.pos, j.no, j.no + 1);
    }

    // "etc" right before pos.
    bool FinitParEtc(std::size_t pos) const
    {
        return pos >= 3 && EgalSansCasse(texte.substr(pos - 3, 3), u"etc") && (pos == 3 || !UC::EstLettre(texte[pos - 4]));
    }
    // "etc." and blanks before pos.
    bool FinitParEtcPoint(std::size_t pos) const
    {
        std::size_t p = pos;
        while (p > 0 && UC::EstBlanc(texte[p - 1]))
            --p;
        return p < pos && p > 0 && texte[p - 1] == u'.' && FinitParEtc(p - 1);
    }

    // Two full stops, or four to six, typed for an ellipsis: after a word or
    // a closing sign, before a blank, a closing sign or the end ("cd ..",
    // "../lib", a row of leaders before a page number are no ellipsis).
    bool EllipseMalFrappee(std::size_t debut, std::size_t fin) const
    {
        std::size_t const n = fin - debut;
        if (n != 2 && (n < 4 || n > 6))
            return false;
        if (debut == 0)
            return false;
        char16_t const avant = texte[debut - 1];
        if (!UC::EstLettre(avant) && avant != u')' && avant != u'\u00BB' && avant != u'\u201D')
            return false;
        // "Sommaire.... page 3": leaders before a page number.
        if (n >= 4)
            for (std::size_t p = fin; p < texte.size() && p < fin + 8; ++p)
                if (UC::EstChiffre(texte[p]))
                    return false;
        char16_t const apres = Car(fin);
        return apres == u'\0' || UC::EstBlanc(apres) || UC::EstReturn(apres) || apres == u')' ||
               apres == u'\u00BB' || apres == u'\u201D' || apres == u'!' || apres == u'?';
    }

    // The dots or the ellipsis over the tokens [premier, fin) at pos: "…", or
    // after "etc" its one full stop, and after "etc." nothing (with the blanks
    // before).
    void Ellipse(std::size_t pos, int32_t premier, int32_t fin)
    {
        if (FinitParEtc(pos)) {
            detections.push_back(Convention(kCodePointsSuspension, premier, fin, u".", textes.etc));
            return;
        }
        if (FinitParEtcPoint(pos)) {
            Detection d = Convention(kCodePointsSuspension, premier, fin, {}, textes.etc);
            d.espacement.corrigeEspacesPrec = true;
            d.espacement.nbBlancsPrec = 0;
            d.espacement.typeEspacePrec = 0;
            detections.push_back(std::move(d));
            return;
        }
        if (texte[pos] == u'.')
            detections.push_back(Convention(kCodePointsSuspension, premier, fin, std::u16string(1, kPointsDeSuspension),
                                            textes.points));
    }

    ContexteRegles const &c;
    ReglagesTypo const &r;
    ReglesLangue const &langue;
    RedactionConventions const &textes;
    bool const francais;
    std::vector<Detection> &detections;
    std::u16string_view texte;
    std::vector<Jeton> jetons;
    LecturePhrase const &phraseLue;
    ZonesDeCode const &code;
};

} // namespace

void DetecteConventions(ContexteRegles const &contexte, std::vector<Detection> &detections)
{
    if (DonneReglesLangue(contexte.langue) != nullptr)
        Conventions(contexte, detections).Detecte();
}

} // namespace regles
