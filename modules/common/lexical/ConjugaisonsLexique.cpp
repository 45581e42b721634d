// The module's conjugation generator: the records of the language's tables
// written as the conjugation XML, and the phonetic table of one tense.

#include "modules/common/lexical/ConjugaisonsLexique.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/MemesUnites.h"
#include "libparlance/articles/EcritureUnites.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexical/PrononciationsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/FabriquesLangue.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

using namespace std::string_view_literals;

namespace {

// The texts of a table are mostly a few characters long (a tag, a pronoun, a
// form): up to 16 of them are moved by two overlapping copies of a fixed size,
// which the compiler writes inline, rather than through a call to memcpy.
inline void CopieCourte(char16_t *vers, char16_t const *depuis, std::size_t n)
{
    if (n >= 8) {
        if (n > 16) {
            std::memcpy(vers, depuis, n * sizeof(char16_t));
            return;
        }
        std::memcpy(vers, depuis, 8 * sizeof(char16_t));
        std::memcpy(vers + n - 8, depuis + n - 8, 8 * sizeof(char16_t));
    } else if (n >= 4) {
        std::memcpy(vers, depuis, 4 * sizeof(char16_t));
        std::memcpy(vers + n - 4, depuis + n - 4, 4 * sizeof(char16_t));
    } else if (n >= 2) {
        std::memcpy(vers, depuis, 2 * sizeof(char16_t));
        std::memcpy(vers + n - 2, depuis + n - 2, 2 * sizeof(char16_t));
    } else if (n == 1)
        *vers = *depuis;
}

} // namespace

char16_t *TextesConjugaison::Place(std::size_t taille)
{
    if (taille > reste) {
        // A French verb's tables hold about 4,000 characters of their own.
        constexpr std::size_t kBloc = 8192;
        std::size_t const capacite = std::max(taille, kBloc);
        blocs.push_back(std::make_unique_for_overwrite<char16_t[]>(capacite));
        libre = blocs.back().get();
        reste = capacite;
    }
    char16_t *const debut = libre;
    libre += taille;
    reste -= taille;
    return debut;
}

std::u16string_view TextesConjugaison::Garde(std::initializer_list<std::u16string_view> morceaux)
{
    std::size_t taille = 0;
    for (std::u16string_view const m : morceaux)
        taille += m.size();
    if (taille == 0)
        return {};
    char16_t *const debut = Place(taille);
    char16_t *q = debut;
    for (std::u16string_view const m : morceaux) {
        CopieCourte(q, m.data(), m.size());
        q += m.size();
    }
    return std::u16string_view(debut, taille);
}

std::u16string_view TextesConjugaison::GardeSuivi(std::u16string_view texte, char16_t suivant)
{
    std::size_t const taille = texte.size() + (suivant != 0 ? 1 : 0);
    if (taille == 0)
        return {};
    char16_t *const debut = Place(taille);
    CopieCourte(debut, texte.data(), texte.size());
    if (suivant != 0)
        debut[texte.size()] = suivant;
    return std::u16string_view(debut, taille);
}

void TableConjugaison::OuvreMode(std::u16string_view ident, std::u16string_view titre)
{
    modes.push_back(ModeConjugaison{ident, titre, 0, static_cast<uint32_t>(temps.size()), 0});
}

void TableConjugaison::FermeMode()
{
    ModeConjugaison &m = modes.back();
    m.nbTemps = static_cast<uint32_t>(temps.size()) - m.premierTemps;
    if (m.nbTemps == 0)
        modes.pop_back();
}

void TableConjugaison::OuvreTemps(std::u16string_view ident, std::u16string_view titre, int guide, bool simple)
{
    temps.push_back(TempsConjugaison{ident, titre, guide, simple, static_cast<uint32_t>(flexions.size()), 0});
}

void TableConjugaison::FermeTemps()
{
    TempsConjugaison &t = temps.back();
    t.nbFlexions = static_cast<uint32_t>(flexions.size()) - t.premiereFlexion;
    if (t.nbFlexions == 0)
        temps.pop_back();
}

void TableConjugaison::AjouteFlexion(std::u16string_view pronom, std::u16string_view auxiliaire,
                                     std::span<std::u16string_view const> formesDeLigne, std::u16string_view suite)
{
    flexions.push_back(FlexionConjugaison{pronom, auxiliaire, static_cast<uint32_t>(formes.size()),
                                          static_cast<uint32_t>(formesDeLigne.size()), suite});
    formes.insert(formes.end(), formesDeLigne.begin(), formesDeLigne.end());
}

ReglagesConjugaison ReglagesConjugaison::De(nbk::TableTriee<UniChaine, unsigned int> const &options)
{
    auto valeur = [&](UniChaine const &cle) -> std::optional<unsigned> {
        unsigned const *v = options.DonneValeur(cle);
        if (v == nullptr)
            return std::nullopt;
        return *v;
    };
    auto oui = [&](UniChaine const &cle) { return valeur(cle) == 1u; };
    ReglagesConjugaison r;
    r.phonetique = oui(kOptionConjugaisonAfficherPhonetique);
    if (auto v = valeur(kOptionConjugaisonVariantePhonetique); v && *v < 16)
        r.variantePhonetique = *v;
    r.pronominal = oui(kOptionConjugaisonEstFormePronominale);
    if (auto v = valeur(kOptionConjugaisonAuxiliaireCourant); v && *v <= 2)
        r.auxiliaire = *v;
    if (auto v = valeur(kOptionConjugaisonMasqueOptionAccordAvecAvoir); v && *v <= 3)
        r.accordAvoir = *v;
    if (auto v = valeur(kOptionConjugaisonMasqueOptionAccordAvecEtre); v && *v <= 2)
        r.accordEtre = *v;
    r.condense = oui(kOptionConjugaisonEstCondensay);
    if (auto v = valeur(kOptionConjugaisonAuxiliaireAvecFocus); v && *v <= 2)
        r.auxiliaireAvecFocus = *v;
    return r;
}

void FormesVerbe(lexique::Lexique const &lexique, lexique::Lexique::Entree const &entree,
                 std::vector<FormeVerbe> &formes, std::u16string &textes)
{
    // The readings are read into a list of the thread, kept from one verb to
    // the next (a verb has dozens).
    thread_local std::vector<lexique::Lexique::LectureVue> lectures;
    std::vector<lexique::Lexique::LectureVue> &lues = lectures;
    lexique.FormesEntreeVues(entree, 0, lues, textes);
    formes.clear();
    formes.reserve(lues.size());
    for (lexique::Lexique::LectureVue const &l : lues)
        if ((l.traits & lexique::traits::kAvantJe) == 0)
            formes.push_back(FormeVerbe{l.forme, l.traits, l.region});
}

uint32_t EntreeDeLemme(lexique::Lexique const &lexique, std::u16string const &lemme, lexique::Categorie categorie)
{
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.Lectures(nbk::ChaineN(std::u16string_view(lemme)), lectures);
    for (lexique::Lexique::Lecture const &l : lectures)
        if (l.lemme == lemme && l.categorie == categorie)
            return l.noEntree;
    return 0;
}

void AjouteUnique(std::vector<std::u16string> &liste, std::u16string const &texte)
{
    for (std::u16string const &t : liste)
        if (t == texte)
            return;
    liste.push_back(texte);
}

void AjouteUnique(std::vector<std::u16string_view> &liste, std::u16string_view texte)
{
    for (std::u16string_view const t : liste)
        if (t == texte)
            return;
    liste.push_back(texte);
}

std::optional<lexique::Lexique::Entree> EntreeVerbe(lexique::Lexique const &lexique,
                                                    InterfaceRovavo_MotResultat const &mot)
{
    auto const *lu = dynamic_cast<MotResultatLexique const *>(&mot);
    if (lu == nullptr || mot.NoMot() <= 0)
        return std::nullopt;
    if (lu->Categorie() != lexique::Categorie::Verbe && lu->Categorie() != lexique::Categorie::Auxiliaire)
        return std::nullopt;
    std::optional<lexique::Lexique::Entree> entree = lexique.EntreePourNo(static_cast<uint32_t>(mot.NoMot()));
    if (!entree || (entree->categorie != lexique::Categorie::Verbe && entree->categorie != lexique::Categorie::Auxiliaire))
        return std::nullopt;
    return entree;
}

GenerateurConjugaisonsLexique::GenerateurConjugaisonsLexique(
    ContextePerso const &contexte, std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur,
    dicophono::UtilitairePhonetique *utilitaire, std::optional<TableConjugaison> table,
    TranscriptionForme transcription, ReglagesConjugaison const &reglages)
    : XMLGenerateurConjugaisonsImpl(contexte, std::move(convertisseur), nullptr, utilitaire), table(std::move(table)),
      transcription(std::move(transcription)), reglages(reglages)
{
    MetsNbConjugaisons(this->table ? static_cast<unsigned>(this->table->NbTemps()) : 0u);
}

namespace {

// The least room of the writer's buffer (a French verb's article is about
// 11,000 characters).
constexpr std::size_t kTailleTables = 16384;
// The room made ahead for the page's head, before the tables.
constexpr std::size_t kTailleEntete = 1024;

// Whether markup escapes the character: all five come before the letters, so
// that one test of a mask of the first 64 characters tells.
constexpr uint64_t kEchappes = (uint64_t(1) << u'&') | (uint64_t(1) << u'<') | (uint64_t(1) << u'>') |
                               (uint64_t(1) << u'"') | (uint64_t(1) << u'\'');
constexpr bool AEchapper(char16_t c)
{
    return c < 64 && ((kEchappes >> c) & 1u) != 0;
}

#if defined(__SSE2__)
// The places among eight units that hold a character markup escapes (a bit
// for each byte of them).
inline int EchappesParmiHuit(__m128i const unites)
{
    __m128i m = _mm_cmpeq_epi16(unites, _mm_set1_epi16(u'&'));
    m = _mm_or_si128(m, _mm_cmpeq_epi16(unites, _mm_set1_epi16(u'<')));
    m = _mm_or_si128(m, _mm_cmpeq_epi16(unites, _mm_set1_epi16(u'>')));
    m = _mm_or_si128(m, _mm_cmpeq_epi16(unites, _mm_set1_epi16(u'"')));
    m = _mm_or_si128(m, _mm_cmpeq_epi16(unites, _mm_set1_epi16(u'\'')));
    return _mm_movemask_epi8(m);
}
#endif

// Whether the text holds a character that markup escapes. A table writes
// thousands of texts, most of a few characters and none to escape: eight
// units are compared at once, a shorter text as two overlapping halves, never
// a unit read outside the text.
inline bool AEchapper(std::u16string_view texte)
{
    char16_t const *const d = texte.data();
    std::size_t const n = texte.size();
#if defined(__SSE2__)
    if (n >= 8) {
        int trouve = 0;
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            trouve |= EchappesParmiHuit(_mm_loadu_si128(reinterpret_cast<__m128i const *>(d + i)));
        trouve |= EchappesParmiHuit(_mm_loadu_si128(reinterpret_cast<__m128i const *>(d + n - 8)));
        return trouve != 0;
    }
    if (n >= 4) {
        __m128i const debut = _mm_loadl_epi64(reinterpret_cast<__m128i const *>(d));
        __m128i const fin = _mm_loadl_epi64(reinterpret_cast<__m128i const *>(d + n - 4));
        return EchappesParmiHuit(_mm_unpacklo_epi64(debut, fin)) != 0;
    }
#endif
    uint64_t echappe = 0;
    for (std::size_t i = 0; i < n; ++i)
        echappe |= (kEchappes >> (d[i] & 63u)) & uint64_t(d[i] < 64);
    return echappe != 0;
}

std::u16string Echappe(std::u16string_view texte)
{
    // Most texts of a table (pronouns, the lexicon's forms) hold nothing to
    // escape.
    if (!AEchapper(texte))
        return std::u16string(texte);
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(UniChaine(texte)).Texte();
}

} // namespace

// Writes an article's text through a pointer into the buffer of the thread,
// kept from one article to the next (a verb's tables are about 1,500 bits of
// markup and text, each a few characters): no allocation, no filling of room
// made ahead, one look-up of the thread's storage an article. An article is
// written by one writer at a time on a thread.
class EcrivainTables {
public:
    EcrivainTables() : tampon(LeTampon()), p(tampon.octets.get()), fin(p + tampon.capacite) {}
    EcrivainTables(EcrivainTables const &) = delete;
    EcrivainTables &operator=(EcrivainTables const &) = delete;

    // What was written.
    std::u16string_view Texte() const
    {
        return std::u16string_view(tampon.octets.get(), static_cast<std::size_t>(p - tampon.octets.get()));
    }
    void Ajoute(std::u16string_view texte)
    {
        Place(texte.size());
        CopieCourte(p, texte.data(), texte.size());
        p += texte.size();
    }
    // The text, escaped; most texts of a table (pronouns, the lexicon's
    // forms) hold nothing to escape, and are copied as they are.
    void AjouteEchappe(std::u16string_view texte)
    {
        if (AEchapper(texte)) {
            Ajoute(XMLGenerateurOuvrageImpl::EchappeTexteExterne(UniChaine(texte)).Texte());
            return;
        }
        Ajoute(texte);
    }
    // Room for n more units, and where they go: a caller that copies several
    // pieces through the pointer, without a test of the room for each, says
    // where they end with Avance.
    char16_t *Reserve(std::size_t n)
    {
        Place(n);
        return p;
    }
    void Avance(char16_t *q) { p = q; }
    // Copies the text at q; where it ends.
    static char16_t *Copie(char16_t *q, std::u16string_view texte)
    {
        CopieCourte(q, texte.data(), texte.size());
        return q + texte.size();
    }
    void AjouteElement(std::u16string_view ouvrante, std::u16string_view texte, std::u16string_view fermante)
    {
        Ajoute(ouvrante);
        AjouteEchappe(texte);
        Ajoute(fermante);
    }
    // The decimal digits of n (the numbers of a table's tenses and guides
    // are written hundreds of times an article: no formatting call for them).
    void AjouteEntier(int n)
    {
        char16_t chiffres[12];
        char16_t *const finChiffres = chiffres + std::size(chiffres);
        char16_t *c = finChiffres;
        // Through an unsigned value, so that the most negative int has its digits.
        uint32_t v = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
        do {
            *--c = static_cast<char16_t>(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (n < 0)
            *--c = u'-';
        Ajoute(std::u16string_view(c, static_cast<std::size_t>(finChiffres - c)));
    }

private:
    struct Tampon {
        std::unique_ptr<char16_t[]> octets;
        std::size_t capacite = 0;
    };
    static Tampon &LeTampon()
    {
        thread_local Tampon tampon;
        return tampon;
    }
    void Place(std::size_t n)
    {
        if (static_cast<std::size_t>(fin - p) >= n)
            return;
        std::size_t const ecrits = static_cast<std::size_t>(p - tampon.octets.get());
        std::size_t const capacite = std::max({tampon.capacite * 2, ecrits + n, kTailleTables});
        auto octets = std::make_unique_for_overwrite<char16_t[]>(capacite);
        std::copy(tampon.octets.get(), p, octets.get());
        tampon.octets = std::move(octets);
        tampon.capacite = capacite;
        p = tampon.octets.get() + ecrits;
        fin = tampon.octets.get() + capacite;
    }

    Tampon &tampon;
    char16_t *p = nullptr;
    char16_t *fin = nullptr;
};

namespace {

// The markup between the elements of a row, joined once: what closes one
// element and opens the next goes into the article as one piece (a French
// verb's tables have about 200 rows).
class BalisesFlexion {
public:
    // The elements of a row in their order; kFlexion is the row's own start
    // (nothing to close), kFin its end (nothing opened).
    enum Ouvrante { kFlexion, kPronom, kAux, kForme, kFormeSurlignee, kSuite, kFin, kNbBalises };

    BalisesFlexion()
    {
        std::u16string_view const ouvrantes[kNbBalises] = {
            kDebutFlexionConjug.Texte(), u"<pronom>"sv, u"<aux>"sv,         u"<forme>"sv,
            u"<forme surligne=\"1\">"sv, u"<suite>"sv,  kFinFlexionConjug.Texte()};
        std::u16string_view const fermantes[kNbBalises] = {
            {}, u"</pronom>"sv, u"</aux>"sv, u"</forme>"sv, u"</forme>"sv, u"</suite>"sv, {}};
        for (int a = 0; a < kNbBalises; ++a)
            for (int b = 0; b < kNbBalises; ++b) {
                std::u16string &t = entre[a][b];
                // A row opens with its own tag before its first element.
                if (a == kFlexion)
                    t = ouvrantes[kFlexion];
                t += fermantes[a];
                if (b != kFlexion)
                    t += ouvrantes[b];
                longueurMax = std::max(longueurMax, t.size());
            }
    }
    // What goes between the open element a and the element b.
    std::u16string_view Entre(Ouvrante a, Ouvrante b) const { return entre[a][b]; }
    // The longest of them.
    std::size_t LongueurMax() const { return longueurMax; }

private:
    std::u16string entre[kNbBalises][kNbBalises];
    std::size_t longueurMax = 0;
};

BalisesFlexion const &LesBalisesFlexion()
{
    static BalisesFlexion const balises;
    return balises;
}

// One tense of the tables, its number noTemps; the forms that are surligned
// marked in a simple tense.
void EcrisTemps(EcrivainTables &e, TableConjugaison const &table, TempsConjugaison const &temps, int noTemps,
                bool phonetique, XMLGenerateurOuvrageImpl::ListeTextesASurligner const &surlignees)
{
    // kDebutTemps, filled.
    e.Ajoute(u"<temps ident=\""sv);
    e.AjouteEchappe(temps.ident);
    e.Ajoute(u"\" guide=\""sv);
    e.AjouteEntier(temps.guide);
    e.Ajoute(u"\" idNum=\""sv);
    e.AjouteEntier(noTemps);
    e.Ajoute(u"\">"sv);
    e.AjouteElement(kDebutType.Texte(), temps.titre, kFinType.Texte());
    if (phonetique && temps.simple)
        e.Ajoute(u"<lien_phonetique/>"sv);
    // Only a simple tense holds the looked-up form itself.
    bool const chercher = temps.simple && !surlignees.empty();
    bool const pronoms = !table.condense;
    BalisesFlexion const &b = LesBalisesFlexion();
    std::size_t const balise = b.LongueurMax();
    for (FlexionConjugaison const &f : table.FlexionsDe(temps)) {
        std::span<std::u16string_view const> const formes = table.FormesDe(f);
        bool const avecPronom = pronoms && !f.pronom.empty();
        // The row's texts, and the room they and the markup between them take
        // at most when none is escaped.
        std::size_t taille = balise * (formes.size() + 4);
        bool echappe = false;
        auto const compte = [&](std::u16string_view texte) __attribute__((always_inline)) {
            taille += texte.size();
            echappe = echappe || AEchapper(texte);
        };
        if (avecPronom)
            compte(f.pronom);
        compte(f.auxiliaire);
        for (std::u16string_view const forme : formes)
            compte(forme);
        compte(f.suite);
        // Each element's closing tag goes out with the next opening one. A
        // row without a text to escape (nearly all) is copied through one
        // pointer into room made once.
        BalisesFlexion::Ouvrante ouverte = BalisesFlexion::kFlexion;
        char16_t *q = echappe ? nullptr : e.Reserve(taille);
        auto const element = [&](BalisesFlexion::Ouvrante suivante, std::u16string_view texte)
                                 __attribute__((always_inline)) {
            if (q != nullptr) {
                q = EcrivainTables::Copie(q, b.Entre(ouverte, suivante));
                q = EcrivainTables::Copie(q, texte);
            } else {
                e.Ajoute(b.Entre(ouverte, suivante));
                e.AjouteEchappe(texte);
            }
            ouverte = suivante;
        };
        if (avecPronom)
            element(BalisesFlexion::kPronom, f.pronom);
        if (!f.auxiliaire.empty())
            element(BalisesFlexion::kAux, f.auxiliaire);
        for (std::u16string_view const forme : formes) {
            bool cherchee = false;
            if (chercher)
                for (auto const &s : surlignees)
                    cherchee = cherchee || std::u16string_view(s.second.Texte()) == forme;
            element(cherchee ? BalisesFlexion::kFormeSurlignee : BalisesFlexion::kForme, forme);
        }
        if (!f.suite.empty())
            element(BalisesFlexion::kSuite, f.suite);
        if (q != nullptr)
            e.Avance(EcrivainTables::Copie(q, b.Entre(ouverte, BalisesFlexion::kFin)));
        else
            e.Ajoute(b.Entre(ouverte, BalisesFlexion::kFin));
    }
    e.Ajoute(kFinTemps.Texte());
}

} // namespace

UniChaine GenerateurConjugaisonsLexique::DonneXMLConjugaisons()
{
    PreteXML() = UniChaine();
    // Room for the page's head (about 800 characters), made once rather than
    // grown piece by piece.
    EcritureUnites::Unites(PreteXML()).reserve(kTailleEntete);
    MetsTitreXMLEntete(UniChaine());
    unsigned const nb = DonneNbConjugaisons();
    GenereXMLDebutContenant(tcConjugaisonTables);
    GenereDebutOuvrage();
    // The header's kind, made once (every article would allocate it).
    static UniChaine const kTypeEntete(u"conjugaison");
    GenereXMLTitre(kTypeEntete, UniChaine(), DonneTitreEntete(nb > 0 ? 1 : 0), nb);
    ContextePerso const *contexte = DonneContextePerso();
    bool const censure = nb > 0 && contexte != nullptr && EstVedetteCensuree() &&
                         static_cast<int>(contexte->DonnePrefs().DonneNiveauFiltrage()) == 1;
    if (censure)
        GenereXMLMotCensuray();
    else if (nb > 0) {
        GenereDebutContenu();
        // The tables are most of the article: the article's text so far, the
        // tables and the end of the article go into the writer's buffer, and
        // the whole is copied once into the article.
        EcrivainTables e;
        EcrisTable(e);
        PreteXML() = UniChaine();
        GenereFinContenu();
        GenereFinOuvrage();
        GenereXMLFinContenant();
        e.Ajoute(PreteXML().Texte());
        // The article is handed over, not copied a second time.
        PreteXML() = UniChaine(e.Texte());
        return std::move(PreteXML());
    } else
        GenereXMLMotVerbal();
    GenereFinOuvrage();
    GenereXMLFinContenant();
    return PreteXML();
}

void GenerateurConjugaisonsLexique::EcrisTable(EcrivainTables &e)
{
    TableConjugaison const &t = *table;
    e.Ajoute(PreteXML().Texte());
    // kDebutConjugaison, filled.
    e.Ajoute(t.pronominal ? u"<conjugaison pronom=\"1\" pronom_condensay=\""sv
                          : u"<conjugaison pronom=\"0\" pronom_condensay=\""sv);
    e.Ajoute(t.condense ? u"1\" pronom_prefixe=\""sv : u"0\" pronom_prefixe=\""sv);
    e.AjouteEchappe(t.prefixe);
    e.Ajoute(u"\">"sv);
    e.AjouteElement(u"<infinitif>"sv, t.infinitif, u"</infinitif>\n"sv);
    if (!t.autreForme.empty())
        e.AjouteElement(u"<autre_forme>"sv, t.autreForme, u"</autre_forme>\n"sv);
    if (!t.auxiliaires.empty()) {
        e.Ajoute(kDebutListeAuxiliaire.Texte());
        for (AuxiliaireConjugaison const &a : t.auxiliaires) {
            // The engine's auxiliary element (with its number), filled.
            e.Ajoute(u"<auxiliaire ident=\""sv);
            e.AjouteEchappe(a.ident);
            e.Ajoute(u"\" idaux=\""sv);
            e.AjouteEntier(a.numero);
            e.Ajoute(a.actif ? u"\" actif=\"1\" avec_focus=\""sv : u"\" actif=\"0\" avec_focus=\""sv);
            e.Ajoute(a.avecFocus ? u"1\" guide=\""sv : u"0\" guide=\""sv);
            e.AjouteEntier(a.guide);
            e.Ajoute(u"\">"sv);
            e.AjouteElement(u"<type_long>"sv, a.typeLong, u"</type_long>\n"sv);
            e.AjouteElement(u"<type_court>"sv, a.typeCourt, u"</type_court>\n"sv);
            e.Ajoute(u"</auxiliaire>\n"sv);
        }
        e.Ajoute(kFinListeAuxiliaire.Texte());
    }
    // A phonetic table needs both the option and the module's transcriptions.
    bool const phonetique = reglages.phonetique && transcription && PreteConvertisseur() != nullptr;
    auto const &surlignees = PreteChainesSurlignees();
    int noTemps = 0;
    for (ModeConjugaison const &m : t.modes) {
        // kDebutMode, filled.
        e.Ajoute(u"<mode ident=\""sv);
        e.AjouteEchappe(m.ident);
        e.Ajoute(u"\" type=\""sv);
        e.AjouteEchappe(m.titre);
        e.Ajoute(u"\" guide=\""sv);
        e.AjouteEntier(m.guide);
        e.Ajoute(u"\">"sv);
        for (TempsConjugaison const &temps : t.TempsDe(m))
            EcrisTemps(e, t, temps, ++noTemps, phonetique, surlignees);
        e.Ajoute(kFinMode.Texte());
    }
    for (std::u16string_view const note : t.notes)
        e.AjouteElement(u"<note_conjugaison>"sv, note, u"</note_conjugaison>\n"sv);
    e.Ajoute(kFinConjugaison.Texte());
}

UniChaine GenerateurConjugaisonsLexique::DonneXMLTablePhonetique(int noTemps)
{
    if (!table || !transcription || PreteConvertisseur() == nullptr || noTemps <= 0)
        return UniChaine();
    int n = 0;
    for (ModeConjugaison const &m : table->modes)
        for (TempsConjugaison const &temps : table->TempsDe(m)) {
            if (++n != noTemps)
                continue;
            if (!temps.simple)
                return UniChaine();
            UniChaine const ident(Echappe(temps.ident));
            UniChaine const mode(Echappe(m.ident));
            UniChaine debut;
            std::u16string sortie =
                debut.Format(u"<table_phonetique mode=\"%s\" idNum=\"%d\">", &mode, static_cast<int64_t>(n)).Texte();
            sortie += debut.Format(kDebutTemps, &ident, static_cast<int64_t>(temps.guide), static_cast<int64_t>(n))
                          .Texte();
            sortie += (kDebutType + UniChaine(Echappe(temps.titre)) + kFinType).Texte();
            for (FlexionConjugaison const &f : table->FlexionsDe(temps)) {
                sortie += kDebutFlexionConjug.Texte();
                if (!f.pronom.empty())
                    sortie += u"<pronom>" + Echappe(f.pronom) + u"</pronom>";
                for (std::u16string_view const forme : table->FormesDe(f)) {
                    sortie += u"<forme>" + Echappe(forme) + u"</forme>";
                    std::u16string const api = transcription(forme);
                    if (!api.empty())
                        sortie += u"<phonetique>" + Echappe(api) + u"</phonetique>";
                }
                sortie += kFinFlexionConjug.Texte();
            }
            sortie += kFinTemps.Texte();
            sortie += u"</table_phonetique>\n";
            return UniChaine(std::move(sortie));
        }
    return UniChaine();
}

namespace {

// The catalogue contexts of the labels, one for each kind of text.
constexpr char kContexteMode[] = "Mode de conjugaison";
constexpr char kContexteTemps[] = "Temps de conjugaison";
constexpr char kContexteAuxiliaire[] = "Auxiliaire de conjugaison";
constexpr char kContexteNote[] = "Note des tables de conjugaison";

// The labels of the tables through the module's catalogue, in the locale of
// the headword's language. The tables of every verb repeat the same few dozen
// labels, the generators' literals: each thread keeps their translations for
// the localisation context it last served (held weakly, so that a context
// freed and another made in its place is never taken for it), found by the
// label's address, locale, module and kind (no hashing of the text), and
// checked against the label's text.
class TraducteurLibelles {
public:
    TraducteurLibelles(ContextePerso const &contexte, eLangue langue, TextesConjugaison &textes)
        : localisation(contexte.DonneContexteLocalisation()), locale(LocalePourLangue(contexte, langue)),
          domaine(langue == eLangue::Anglais ? "LingEN" : "LingFR"), textes(textes)
    {
        Memoire &m = LaMemoire();
        // Only the non-const context hands out the shared localisation.
        std::shared_ptr<ContexteLocalisation> const &partagee =
            const_cast<ContextePerso &>(contexte).DonneContexteLocalisation();
        if (partagee.get() != &localisation || m.localisation.owner_before(partagee) ||
            partagee.owner_before(m.localisation) || m.localisation.expired()) {
            m.localisation = partagee;
            m.traductions.clear();
            m.raccourcis.fill(Raccourci{});
        }
        cle.locale = static_cast<uint32_t>(locale.DonneEnumLocale());
        cle.langue = langue == eLangue::Anglais ? 'e' : 'f';
        traductions = &m.traductions;
        raccourcis = &m.raccourcis;
    }

    // The label in the headword's language, kept in the table's texts when
    // the catalogue translates it.
    void Traduis(std::u16string_view &texte, char const *contexteMessage)
    {
        if (texte.empty())
            return;
        cle.texte = texte.data();
        cle.taille = texte.size();
        cle.genre = contexteMessage[0];
        // The label's slot among the shortcuts first: a table asks for a few
        // dozen labels, the same every time, and a slot costs no division nor
        // walk of a bucket. A slot another label took sends to the map.
        Raccourci &raccourci = (*raccourcis)[PlaceRaccourci(cle)];
        Traduction const *traduction = raccourci.traduction;
        if (traduction == nullptr || !(raccourci.cle == cle) || !nbk::MemesUnites(traduction->source, texte)) {
            auto trouvee = traductions->find(cle);
            if (trouvee == traductions->end() || !nbk::MemesUnites(trouvee->second.source, texte)) {
                std::string const source(UniChaine(texte).DonneUTF8().get());
                std::string const traduite = localisation.DonneChaine(source, contexteMessage, domaine, locale);
                Traduction t{std::u16string(texte), {}, traduite != source};
                if (t.traduite)
                    t.texte = UniChaine(traduite, UniChaine::kCodageUTF8).Texte();
                trouvee = traductions->insert_or_assign(cle, std::move(t)).first;
            }
            // The map's values stay where they are until it is cleared, which
            // clears the shortcuts too.
            traduction = &trouvee->second;
            raccourci = Raccourci{cle, traduction};
        }
        if (traduction->traduite)
            texte = textes.Garde(traduction->texte);
    }

private:
    struct Cle {
        char16_t const *texte = nullptr;
        std::size_t taille = 0;
        uint32_t locale = 0;
        char langue = 0;
        char genre = 0;
        bool operator==(Cle const &) const = default;
    };
    struct HacheCle {
        std::size_t operator()(Cle const &c) const noexcept
        {
            std::size_t h = std::hash<void const *>()(c.texte);
            h ^= (c.taille << 1) ^ (static_cast<std::size_t>(c.locale) << 20) ^
                 (static_cast<std::size_t>(static_cast<unsigned char>(c.langue)) << 40) ^
                 (static_cast<std::size_t>(static_cast<unsigned char>(c.genre)) << 48);
            return h;
        }
    };
    struct Traduction {
        // The label's text, which a later label at the same address must
        // have to share its translation.
        std::u16string source;
        std::u16string texte;
        bool traduite = false;
    };
    struct Raccourci {
        Cle cle;
        Traduction const *traduction = nullptr;
    };
    static constexpr std::size_t kNbRaccourcis = 256;
    using Raccourcis = std::array<Raccourci, kNbRaccourcis>;
    // The labels are literals a few bytes apart: their addresses' low bits,
    // with the kind of text, spread them over the slots.
    static std::size_t PlaceRaccourci(Cle const &c)
    {
        auto const adresse = reinterpret_cast<std::uintptr_t>(c.texte);
        return ((adresse >> 1) ^ (adresse >> 9) ^ static_cast<unsigned char>(c.genre)) & (kNbRaccourcis - 1);
    }
    struct Memoire {
        std::weak_ptr<ContexteLocalisation> localisation;
        std::unordered_map<Cle, Traduction, HacheCle> traductions;
        Raccourcis raccourcis{};
    };
    static Memoire &LaMemoire()
    {
        thread_local Memoire memoire;
        return memoire;
    }

    ContexteLocalisation const &localisation;
    DLocale locale;
    char const *domaine;
    TextesConjugaison &textes;
    Cle cle;
    std::unordered_map<Cle, Traduction, HacheCle> *traductions = nullptr;
    Raccourcis *raccourcis = nullptr;
};

// The verb entry of which a word without tables (an adjective, a noun) is a
// participle, by the lexicon's readings of its form ("fatigué" of fatiguer,
// "broken" of break); 0 when it is none.
uint32_t VerbeDuParticipe(lexique::Lexique const &lexique, InterfaceRovavo_MotResultat const &mot)
{
    auto const *lu = dynamic_cast<MotResultatLexique const *>(&mot);
    if (lu == nullptr || mot.NoMot() <= 0 || lu->Categorie() == lexique::Categorie::Verbe ||
        lu->Categorie() == lexique::Categorie::Auxiliaire)
        return 0;
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.Lectures(nbk::ChaineN(mot.ChaineMot().Texte()), lectures);
    // A past participle before a present one ("fatigant" is only the latter).
    uint32_t present = 0;
    for (lexique::Lexique::Lecture const &l : lectures) {
        if (l.categorie != lexique::Categorie::Verbe || l.noEntree == 0)
            continue;
        if (l.traits & lexique::traits::kParticipePasse)
            return l.noEntree;
        if (present == 0 && (l.traits & lexique::traits::kParticipePresent))
            present = l.noEntree;
    }
    return present;
}

void TraduisLibelles(TableConjugaison &table, ContextePerso const &contexte, eLangue langue)
{
    TraducteurLibelles traducteur(contexte, langue, table.textes);
    for (ModeConjugaison &m : table.modes)
        traducteur.Traduis(m.titre, kContexteMode);
    for (TempsConjugaison &t : table.temps)
        traducteur.Traduis(t.titre, kContexteTemps);
    for (AuxiliaireConjugaison &a : table.auxiliaires)
        traducteur.Traduis(a.typeLong, kContexteAuxiliaire);
    for (std::u16string_view &note : table.notes)
        traducteur.Traduis(note, kContexteNote);
}

} // namespace

XMLGenerateurConjugaisons *CreeGenerateurConjugaisons(InterfaceRovavoLexique &interface, ModuleLangue *module,
                                                      InterfaceRovavo_MotResultat const *mot,
                                                      nbk::TableTriee<UniChaine, unsigned int> const &options)
{
    ContextePerso const &contexte = interface.DonneContextePerso();
    ReglagesConjugaison const reglages = ReglagesConjugaison::De(options);
    lexique::Lexique const *lexique = module ? module->DonneLexique() : nullptr;
    FabriquesLangue const &fabriques = DonneFabriquesLangue();

    std::optional<TableConjugaison> table;
    uint32_t entree = 0;
    if (mot && lexique && fabriques.conjugaisons) {
        try {
            if (std::optional<lexique::Lexique::Entree> const verbe = EntreeVerbe(*lexique, *mot)) {
                entree = verbe->numero;
                table = fabriques.conjugaisons(*lexique, *verbe, reglages);
            }
        } catch (nbk::exceptions::TableNonValide const &) {
            // A damaged record of the lexicon: the word shows no conjugation
            // rather than failing the page.
            table.reset();
            entree = 0;
        }
        if (table && table->NbTemps() == 0)
            table.reset();
        if (table)
            TraduisLibelles(*table, contexte, interface.Langue());
    }

    // The phonetic table transcribes the verb's forms as the dictionary
    // pronounces them, in the user's notation.
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    dicophono::UtilitairePhonetique *utilitaire = module ? module->DonneServicesPhonetiques() : nullptr;
    TranscriptionForme transcription;
    // Only tables shown with their phonetics give a tense's phonetic table
    // (the page links to it from them): the others never open the module's
    // pronunciations.
    PrononciationsLexique const *prononciations =
        table && reglages.phonetique && utilitaire && module ? module->DonnePrononciations() : nullptr;
    if (prononciations) {
        utilitaire->CreeConvertisseur(convertisseur, contexte);
        if (convertisseur) {
            dicophono::ConvertisseurPhonetique *conv = convertisseur.get();
            bool const api = dicophono::UtiliseAlhabetAPI(contexte.DonnePrefs());
            transcription = [lexique, prononciations, entree, conv, api,
                             &contexte](std::u16string_view forme) -> std::u16string {
                int const indice = IndiceFormeDansMot(*lexique, entree, forme);
                if (indice < 0 || indice > 0xFF)
                    return {};
                std::vector<Prononciation> const p =
                    prononciations->DeForme(contexte, entree, static_cast<uint8_t>(indice));
                if (p.empty())
                    return {};
                nbk::ChaineN const t(p.front().transcription);
                nbk::ChaineN const converti = api ? conv->ConvertitAPI(t) : conv->ConvertitMaison(t);
                return converti.DonneWCString();
            };
        }
    }

    auto *generateur = new GenerateurConjugaisonsLexique(contexte, std::move(convertisseur), utilitaire,
                                                         std::move(table), std::move(transcription), reglages);
    if (mot) {
        // The tables are headed by the verb's infinitive, whatever form was
        // looked up; that form is marked in the tables.
        std::unique_ptr<InterfaceRovavo_MotResultat> infinitif;
        bool const estInfinitif =
            static_cast<uint32_t>(mot->NoMot()) == entree && mot->ChaineMot() == mot->FormeCanonique();
        if (entree != 0 && !estInfinitif)
            infinitif.reset(interface.DonneMotResultatPourNoMot(static_cast<int>(entree), mot->DonneLangue(), false,
                                                                false));
        InterfaceRovavo_MotResultat const &vedette = infinitif ? *infinitif : *mot;
        auto const *impl = dynamic_cast<MotResultatImpl const *>(&vedette);
        generateur->MetsVedette(XMLGenerateurOuvrageImpl::MotHomographePourLien(&interface, vedette,
                                                                                impl ? impl->NumeroMotParent() : 0),
                                vedette.EstCensurable());
        // (MetsVedette took the headword's fragment from the same result.)
        generateur->MetsVedetteCensuree(vedette.EstCensurable());
        generateur->MetsChainesASurligner(mot->ChaineMot());

        // A participle used as an adjective or a noun has no tables of its
        // own: the page leads to its verb's.
        if (entree == 0 && lexique) {
            uint32_t verbe = 0;
            try {
                verbe = VerbeDuParticipe(*lexique, *mot);
            } catch (nbk::exceptions::TableNonValide const &) {
                verbe = 0;
            }
            std::unique_ptr<InterfaceRovavo_MotResultat> const lie(
                verbe != 0 ? interface.DonneMotResultatPourNoMot(static_cast<int>(verbe), mot->DonneLangue(), false,
                                                                 false)
                           : nullptr);
            if (lie) {
                generateur->PreteVerbeLie() = XMLGenerateurOuvrageImpl::MotHomographePourLien(&interface, *lie, 0);
                generateur->MetsLienMotVerbal(true);
            }
        }
    }
    return generateur;
}

} // namespace modules
