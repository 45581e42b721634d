// The dictionary side of the language identifier: how many words of a text
// the French and the English dictionaries recognise, and the vote that turns
// those counts into a language. The searches go through the context's search
// manager, which covers the modules' dictionaries and the personal ones.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/IdentificateurLangue.h"

namespace {

using nbk::ChaineN;
using UC = UniCaractere;
using identlangue::TableOptions;
using ListeFormes = nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>>;
using identlangue::OptionsRechercheIndices;

constexpr ChaineN::Malgray kCasse = ChaineN::kMalgrayCasse;

uint64_t Option(TableOptions const &options, UniChaine const &cle)
{
    return options.ValeurPour(cle);
}

// The table restricted to one language, as the search manager restricts the
// options it is given before a search of that language: set here, before
// each search, the manager searches the table as it is instead of a copy.
void RestreinsALangue(TableOptions &options, eLangue langue)
{
    // Assigned, not combined with the old value, so the language of an earlier search drops out
    // and one table can serve French and English in turn.
    options[rdico::BitsLanguesActives] = uint64_t{1} << static_cast<uint32_t>(langue);
}

// Works on its own copy of the table, so the caller's one can be reused for the other language.
TableOptions PourLangue(TableOptions options, eLangue langue)
{
    RestreinsALangue(options, langue);
    return options;
}

// Index 0 French, 1 English.
std::size_t RangLangue(eLangue langue)
{
    return langue == eLangue::Anglais ? 1 : 0;
}

// U+2019 as U+0027 and a no-break space as a space.
ChaineN SansSortesDApostrophe(std::u16string_view v)
{
    // Characters are replaced one for one, so lengths and positions stay those of the original
    // text.
    std::u16string s(v);
    for (char16_t &c : s) {
        if (c == u'\u2019')
            c = u'\'';
        else if (c == u'\u00A0')
            c = u' ';
    }
    return ChaineN(s);
}

bool EgalApostrophes(std::u16string_view a, std::u16string_view b, bool ignoreCasse)
{
    return SansSortesDApostrophe(a).Egal(SansSortesDApostrophe(b), ignoreCasse ? kCasse : ChaineN::kMalgrayRien);
}

bool FinitParTrait(ChaineN const &texte)
{
    std::u16string_view const v = texte.Prete();
    return !v.empty() && v.back() == u'-';
}

// Words that a French dictionary may know but that never count as French.
bool JamaisFrancais(ChaineN const &mot)
{
    // Hi is compared with its exact capitals, so hi and HI are not excluded by that entry; the
    // other entries ignore case.
    for (ChaineN const &m : identlangue::kMotsAnglaisConnusEnFrancais)
        if (m == ChaineN(u"Hi") ? mot == m : mot.Egal(m, kCasse))
            return true;
    return false;
}

// The one-letter text that CompteMots, EvalueDicos and ReconnaitMotsLangue still treat as a word
// where other single characters are dropped.
bool EstA(ChaineN const &texte)
{
    return texte.Egal(identlangue::kLettreGardee, kCasse);
}

} // namespace

bool IdentificateurLangue::EstMotFrancaisExclu(ChaineN const &mot)
{
    // Three entries match only with their exact capitals, so LA is not caught by la or La. Entries
    // written with the curly apostrophe also match a text that uses the straight one.
    for (ChaineN const &m : identlangue::kMotsFrancaisPasAnglais) {
        std::u16string_view const v = m.Prete();
        bool egal;
        if (v == u"ben" || v == u"la" || v == u"La")
            egal = mot == m;
        else if (v.find(u'\u2019') != std::u16string_view::npos)
            egal = EgalApostrophes(mot.Prete(), v, true);
        else
            egal = mot.Egal(m, kCasse);
        if (egal)
            return true;
    }
    return false;
}

// Adds x once for the form and once more for each hyphen or blank inside it, so with x = 1 a form
// like pomme de terre adds 3. A separator in last place is not counted. The total is clamped at
// each step, so a negative x stops at 0.
void IdentificateurLangue::AjouteAuCompte(float &compte, ChaineN const &forme, float x)
{
    compte = std::max(0.0f, compte + x);
    std::u16string_view const v = forme.Prete();
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        if (UC::EstTiretOuTDU(v[i]) || UC::EstBlanc(v[i]))
            compte = std::max(0.0f, compte + x);
}

void IdentificateurLangue::PenaliseSelonFrequences(int32_t a, int32_t b, float &compte, ChaineN const &forme)
{
    if (a == 0 || b < 60)
        return;
    float x = 0.0f;
    if (a >= 30 && a < 40)
        x = -0.7f;
    else if (a >= 20 && a < 30)
        x = -0.8f;
    else if (a > 0 && a < 20)
        x = -0.9f;
    else if (b >= 70 && a >= 40 && a < 50)
        x = -0.5f;
    else if (b >= 80 && a >= 50 && a < 60)
        x = -0.4f;
    else
        return;
    AjouteAuCompte(compte, forme, x);
}

void IdentificateurLangue::CompteMots(ChaineN const &texte, UnSegmentAIdentifier &unite)
{
    ListeBornes bornes;
    chaineling::JetonisePourRechercheDico(texte, bornes);
    for (uint64_t k = 0; k + 1 < bornes.Taille(); ++k) {
        ChaineN const jeton = texte.SousChaine(bornes[k], bornes[k + 1] - bornes[k]).NettoieBlancs();
        // Single characters are mostly punctuation or initials and would inflate the word total
        // that VoteDicos compares the counts with.
        if (jeton.Longueur() <= 1 && !EstA(jeton))
            continue;
        bool mot = !jeton.EstVide();
        for (char16_t c : jeton.Prete())
            mot = mot && (UC::EstTDU(c) || UC::EstLettre(c) || UC::EstApostrophe(c));
        // A negative total means not evaluated yet, so it is raised to 0 before the first word is
        // added. A token holding a digit, such as 3rd, does not get here.
        if (mot)
            unite.nbMots = std::max(unite.nbMots, 0) + 1;
    }
}

// Chooses the language whose recognised words reach about half of the text's words, or Invalide
// when neither or both do without a clear lead. The dictionaries are consulted only on the first
// vote, while nbMots is still negative; later votes, with other flags, reuse the stored counts.
eLangue IdentificateurLangue::VoteDicos(UnSegmentAIdentifier &unite, bool moitieInferieure, bool strict) const
{
    if (unite.nbMots < 0)
        EvalueDicos(unite);
    int32_t const n = unite.nbMots;
    float const e = unite.nbAnglais;
    float const f = unite.nbFrancais;
    if (n <= 0)
        return eLangue::Invalide;
    // Half of one word is no useful threshold, so here any recognition by a single language is
    // enough, and two positive counts are settled by the larger.
    if (n == 1) {
        if (e > 0 && f > 0)
            return e > f ? eLangue::Anglais : (f > e ? eLangue::Francais : eLangue::Invalide);
        if (e != 0 && f == 0)
            return eLangue::Anglais;
        if (e == 0 && f != 0)
            return eLangue::Francais;
        return eLangue::Invalide;
    }
    float const h = static_cast<float>(n) * 0.5f;
    float const m = std::max(1.0f, moitieInferieure ? std::floor(h) : std::ceil(h));
    // The counts can be fractional after the frequency penalties. For 5 words the plain vote asks
    // for 2 with moitieInferieure and 3 without; the strict vote asks for more than 2 with it and
    // more than 2.5 without.
    auto qualifie = [&](float c) { return strict ? (c > m || c == static_cast<float>(n) || c > h) : c >= m; };
    bool const qe = qualifie(e);
    bool const qf = qualifie(f);
    if (qe && !qf)
        return eLangue::Anglais;
    if (qf && !qe)
        return eLangue::Francais;
    if (!qe && !qf)
        return eLangue::Invalide;
    // Both languages qualify. Up to 4 words, any lead decides; beyond that, a lead of one full
    // word is needed, so 5 against 4.3 in a text of 6 words stays Invalide.
    if (e > f && (n <= 4 || e - f >= 1))
        return eLangue::Anglais;
    if (f > e && (n <= 4 || f - e >= 1))
        return eLangue::Francais;
    return eLangue::Invalide;
}

// Fills the counts of unite in stages: the user's own words are taken out first, the rest is
// looked up as a whole, and only if that settles nothing is it searched word by word, once per
// language.
void IdentificateurLangue::EvalueDicos(UnSegmentAIdentifier &unite) const
{
    ChaineN t = unite.texteNettoye;
    bool const francais = FrancaisActif();
    bool const anglais = AnglaisActif();
    // With both languages active, or neither, a lone character or an initial such as M. tells
    // nothing. Setting nbMots to 0 rather than leaving it negative makes VoteDicos answer Invalide
    // without evaluating again.
    if (francais == anglais) {
        std::u16string_view const v = t.Prete();
        if ((v.size() < 2 && !EstA(t)) || (v.size() == 2 && UC::EstLettre(v[0]) && v[1] == u'.')) {
            unite.nbAnglais = 0;
            unite.nbFrancais = 0;
            unite.nbMots = 0;
            return;
        }
    }
    TableOptions options = OptionsRechercheIndices(5);
    options[rdico::MalgrayAccent] = chaineling::ASlmtDesMajuscules(t) ? 1 : 0;
    options[rdico::MalgrayLigature] = 1;
    RetireMotsDicosPersos(t, unite, options);
    // Stored before the searches because ChercheTexteEntier, ReconnaitMotsLangue and
    // ValideFormeTrouvee read the text from unite, and the positions of the forms found have to
    // refer to the shortened text.
    unite.texteNettoye = t;
    if (t.EstVide())
        return;
    if (ChercheTexteEntier(unite, chaineling::ASlmtDesMajuscules(t), options))
        return;

    // The search is opened wide on case, accents and variants; ValideFormeTrouvee then discards
    // the forms that do not fit the letters actually written.
    options[rdico::NePasInclureLocutions] = 1;
    options[rdico::AnalyseLexicale] = 1;
    options[rdico::MalgrayVariante] = 1;
    options[rdico::MalgrayAccent] = 1;
    options[rdico::MalgrayCasse] = 1;
    ReconnaitMotsLangue(unite, options, eLangue::Anglais);
    ReconnaitMotsLangue(unite, options, eLangue::Francais);

    // A word of both languages counts less where it is rare.
    if (francais && anglais && unite.nbAnglais > 0 && unite.nbFrancais > 0) {
        // Both lists are indexed by the start position in the same text, so equal indices mean the
        // same place. Only a form spelled alike in both languages is compared: with French
        // frequency 25 and English 70, the French count loses 0.8 per word of the form.
        std::size_t const n = std::min(unite.formesFrancaises.size(), unite.formesAnglaises.size());
        for (std::size_t i = 0; i < n; ++i) {
            auto const &fr = unite.formesFrancaises[i];
            auto const &en = unite.formesAnglaises[i];
            if (fr.first.EstVide() || fr.first != en.first)
                continue;
            if (fr.second < en.second)
                PenaliseSelonFrequences(fr.second, en.second, unite.nbFrancais, fr.first);
            else if (en.second < fr.second)
                PenaliseSelonFrequences(en.second, fr.second, unite.nbAnglais, fr.first);
        }
    }
    CompteMots(t, unite);
    // Nothing in the text counted as a word. One word known equally to both languages makes
    // VoteDicos answer Invalide, and the positive total prevents another evaluation.
    if (unite.nbMots <= 0) {
        unite.nbMots = 1;
        unite.nbAnglais = 1;
        unite.nbFrancais = 1;
    }
}

// Credits each language with the personal forms found for it, then cuts those forms out of texte
// so that the general dictionaries judge only what is left.
void IdentificateurLangue::RetireMotsDicosPersos(ChaineN &texte, UnSegmentAIdentifier &unite,
                                                 TableOptions &options) const
{
    // These two settings are loosened for this search only and put back below as 0 or 1. The
    // language restriction is left as it is, since each later search sets its own.
    uint64_t const casse = Option(options, rdico::MalgrayCasse);
    uint64_t const variante = Option(options, rdico::MalgrayVariante);
    options[rdico::AnalyseLexicale] = 1;
    options[rdico::MalgrayCasse] = 1;
    options[rdico::MalgrayVariante] = 1;
    // Longest first; one form per length.
    std::map<std::size_t, ChaineN, std::greater<>> formes;
    rdico::GestionnaireRechercheDico const &gestionnaire = contexte.DonneGestionnaireRechercheDico();
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
        if (!LangueActive(langue))
            continue;
        ListeFormes resultats;
        RestreinsALangue(options, langue);
        gestionnaire.ChercheMotDansDicosPersos(texte, options, resultats, langue);
        for (std::shared_ptr<rdico::InfoFormeDico> const &f : resultats) {
            if (!f)
                continue;
            formes.emplace(f->DonneChaine().Longueur(), f->DonneChaine());
            (langue == eLangue::Francais ? unite.nbFrancais : unite.nbAnglais) += 1;
        }
    }
    options[rdico::AnalyseLexicale] = 0;
    options[rdico::MalgrayCasse] = casse != 0 ? 1 : 0;
    options[rdico::MalgrayVariante] = variante != 0 ? 1 : 0;
    bool retire = false;
    // Cutting a short form first could break a longer one that contains it. The search ignored
    // case but this match is exact, so a form written with other capitals stays in the text, and
    // one match at most is removed per form.
    for (auto const &[longueur, forme] : formes) {
        if (texte.EstVide())
            break;
        std::size_t position = 0;
        if (forme.EstVide() || !texte.Contient(forme, &position, 0, ChaineN::kMalgrayRien))
            continue;
        texte.EnleveIntervalle(position, longueur);
        unite.nbMots = std::max(unite.nbMots, 0) + 1;
        retire = true;
    }
    if (retire)
        texte.NettoieBlancs();
}

// Looks the whole text up in each language. True means the counts are settled; false sends
// EvalueDicos on to the word-by-word search.
bool IdentificateurLangue::ChercheTexteEntier(UnSegmentAIdentifier &unite, bool toutEnMajuscules,
                                              TableOptions &options) const
{
    ChaineN const &t = unite.texteNettoye;
    std::u16string_view const v = t.Prete();
    uint64_t const accent = Option(options, rdico::MalgrayAccent);
    int32_t f1 = 0;
    int32_t f2 = 0;
    bool const majusculeInitiale = t.CommenceParMajuscule();
    // Capitals throughout, or on the first letter alone, may come from the layout or the start of
    // a sentence, so they must not prevent a match with a lower-case form.
    if (toutEnMajuscules || (majusculeInitiale && chaineling::ASlmtDesMinuscules(t.SousChaine(1))))
        options[rdico::MalgrayCasse] = 1;
    // Lets Ecole find École; ChercheMot limits the tolerance to the first letter unless the word
    // is all in capitals.
    if (accent == 0 && majusculeInitiale)
        options[rdico::MalgrayAccent] = 1;
    bool const affixe = unite.A(UnSegmentAIdentifier::kMarqueAffixe);
    // A text ending in a full stop is tried as it stands, which suits abbreviations, and then
    // without the stop, which may only close a sentence.
    auto cherche = [&](eLangue langue, int32_t *frequence) {
        RestreinsALangue(options, langue);
        if (ChercheMot(t, langue, options, affixe, frequence))
            return true;
        return !v.empty() && v.back() == u'.' && ChercheMot(t.SousChaine(0, v.size() - 1), langue, options, affixe,
                                                            frequence);
    };
    bool const a = cherche(eLangue::Francais, &f1);
    if (a) {
        unite.nbFrancais += 1;
        unite.nbMots = std::max(unite.nbMots, 0) + 1;
    }
    // The accent tolerance helps the French search only, so it has to be cleared between the two
    // calls.
    options[rdico::MalgrayAccent] = 0;
    bool const b = cherche(eLangue::Anglais, &f2);
    if (b) {
        unite.nbAnglais += 1;
        // A text known to both languages is still one word, already counted with the French match.
        if (!a)
            unite.nbMots = std::max(unite.nbMots, 0) + 1;
    }
    // Found whole in one language only: are its words all known in the other?
    if (a != b && unite.AOption(UnSegmentAIdentifier::kOptionFrancais) &&
        unite.AOption(UnSegmentAIdentifier::kOptionAnglais) && v.find(u' ') != std::u16string_view::npos) {
        ChaineN d = t;
        if (!v.empty() && v.back() == u'.')
            d.EnleveFin(1);
        options[rdico::MalgrayCasse] = 1;
        options[rdico::MalgrayVariante] = 1;
        RestreinsALangue(options, a ? eLangue::Anglais : eLangue::Francais);
        std::u16string_view const vd = d.Prete();
        int32_t pieces = 0;
        int32_t k = 0;
        for (std::size_t i = 0; i < vd.size();) {
            std::size_t j = vd.find(u' ', i);
            if (j == std::u16string_view::npos)
                j = vd.size();
            if (j > i) {
                ++pieces;
                if (ChercheMot(ChaineN(vd.substr(i, j - i)), a ? eLangue::Anglais : eLangue::Francais, options,
                               affixe, nullptr))
                    ++k;
            }
            i = j + 1;
        }
        // Turns the single hit into a count per word. For a French expression of 3 words all known
        // in English, French goes from 1 to 3, English from 0 to 3 and the words from 1 to 3, so
        // the vote sees a tie. One unknown word leaves the counts unchanged.
        if (k == pieces) {
            unite.nbFrancais += static_cast<float>(a ? k - 1 : k);
            unite.nbAnglais += static_cast<float>(a ? k : k - 1);
            unite.nbMots = std::max(unite.nbMots, 0) + k - 1;
        }
    }
    options[rdico::MalgrayAccent] = accent != 0 ? 1 : 0;
    // An unknown text of several words and any single word with a hyphen go on to the search by
    // words. A lone unknown word made only of letters stops here, counted as a word that no
    // language claims, which VoteDicos turns into Invalide.
    bool const plusieursMots = v.find_first_of(u" '\u2019,/") != std::u16string_view::npos;
    if (plusieursMots) {
        if (!a && !b)
            return false;
    } else if (v.find(u'-') != std::u16string_view::npos) {
        return false;
    } else if (!a && !b && !ContientAutreQueLettres(t)) {
        unite.nbMots = std::max(unite.nbMots, 0) + 1;
    }
    // Known whole in both languages, the text leaves one entry per language that carries its
    // frequency with an empty form.
    if (a && b) {
        unite.formesFrancaises.assign(1, {ChaineN(), f1});
        unite.formesAnglaises.assign(1, {ChaineN(), f2});
    }
    return true;
}

// Tells whether a dictionary of the language has a form acceptable for this word. Without
// frequence the first such form ends the search; with it, all results are read to keep the highest
// frequency, which is 0 when nothing is found.
bool IdentificateurLangue::ChercheMot(ChaineN const &mot, eLangue langue, TableOptions const &options, bool affixe,
                                      int32_t *frequence) const
{
    if (frequence)
        *frequence = 0;
    if (!LangueActive(langue))
        return false;
    // This word is accepted in any active language before the exclusion lists and dictionaries are
    // consulted, and its frequency stays 0.
    if (mot.Egal(identlangue::kMotsToutesLangues[0], kCasse))
        return true;
    if (langue == eLangue::Francais && JamaisFrancais(mot))
        return false;
    if (langue == eLangue::Anglais && EstMotFrancaisExclu(mot))
        return false;
    ListeFormes resultats;
    contexte.DonneGestionnaireRechercheDico().Cherche(mot, options, resultats, langue);
    // A word all in capitals may lack any of its accents, so it is exempt from the test on the
    // first letter made in the loop.
    bool const accentInitialSeul = Option(options, rdico::MalgrayAccent) != 0 && !chaineling::ASlmtDesMajuscules(mot);
    bool const anglaisActif = AnglaisActif();
    bool trouve = false;
    std::u16string_view const w = mot.Prete();
    for (std::shared_ptr<rdico::InfoFormeDico> const &f : resultats) {
        if (!f)
            continue;
        ChaineN const &texte = f->DonneChaine();
        if (!affixe && (f->EstPrefixe() || f->EstSuffixe()))
            continue;
        if (anglaisActif && f->EstMarqueeEtrangere())
            continue;
        if (!affixe && FinitParTrait(texte))
            continue;
        // Everything after the first letter has to be identical: Ecole passes for École, but eleve
        // fails for élève because leve differs from lève.
        std::u16string_view const ft = texte.Prete();
        // Only an accent on the initial letter is tolerated (Ecole for École).
        if (accentInitialSeul && !(ft.size() > 1 && ft.size() == w.size() && ft.substr(1) == w.substr(1)))
            continue;
        // Capitals in the dictionary form are required in the word, not the other way round: Table
        // is accepted for table, but paris is not accepted for Paris. Numeric forms count only as
        // ordinals.
        bool const compte = (!chaineling::ASlmtDesMajuscules(texte) || chaineling::ASlmtDesMajuscules(mot)) &&
                            (!texte.CommenceParMajuscule() || mot.CommenceParMajuscule()) &&
                            (!f->EstFormeNumerique() || EstNombreOrdinal(texte, true, true));
        if (!compte)
            continue;
        if (!frequence)
            return true;
        trouve = true;
        *frequence = std::max(*frequence, f->Freq());
    }
    return trouve;
}

// Adds to the language's count the forms found anywhere in the text, without letting two forms
// count the same characters.
void IdentificateurLangue::ReconnaitMotsLangue(UnSegmentAIdentifier &unite, TableOptions &options,
                                               eLangue langue) const
{
    bool const anglais = langue == eLangue::Anglais;
    float &compte = anglais ? unite.nbAnglais : unite.nbFrancais;
    // No dictionary is searched for an inactive language; its count comes from figures already
    // held in unite, and the frequent words serve only if the total is still 0.
    if (!LangueActive(langue)) {
        compte += static_cast<float>(anglais ? unite.indicesAnglais : unite.indicesFrancais);
        int32_t const frequents = anglais ? unite.motsFrequentsAnglais : unite.motsFrequentsFrancais;
        if (compte == 0 && frequents > 0)
            compte += static_cast<float>(frequents);
        return;
    }
    ChaineN const &t = unite.texteNettoye;
    std::u16string_view const v = t.Prete();
    ListeFormes resultats;
    RestreinsALangue(options, langue);
    contexte.DonneGestionnaireRechercheDico().Cherche(t, options, resultats, langue);
    std::vector<std::shared_ptr<rdico::InfoFormeDico>> formes;
    for (std::shared_ptr<rdico::InfoFormeDico> const &f : resultats)
        if (f)
            formes.push_back(f);
    // Longest first, so that an expression claims its characters before the words inside it. The
    // stable sort keeps the search's order between forms of equal length.
    std::stable_sort(formes.begin(), formes.end(), [](auto const &a, auto const &b) {
        return a->DonneChaine().Longueur() > b->DonneChaine().Longueur();
    });
    std::vector<bool> couvert(v.size(), false);
    // Start positions are recorded only when both languages are active, because only then does
    // EvalueDicos compare frequencies.
    bool const enregistre = FrancaisActif() && AnglaisActif();
    auto &parPosition = anglais ? unite.formesAnglaises : unite.formesFrancaises;
    if (enregistre)
        parPosition.assign(v.size(), {ChaineN(), 0});
    for (std::shared_ptr<rdico::InfoFormeDico> const &f : formes) {
        std::size_t const s = f->DonneDebut();
        std::size_t const e = f->DonneFin();
        ChaineN const &texte = f->DonneChaine();
        // The marks and the recorded forms are indexed by positions in this text, so a form ending
        // beyond it has to be dropped before any access.
        if (e > v.size())
            continue;
        // One covered character is enough to refuse the form. A homograph of the form recorded at
        // the same start adds nothing to the count but can still raise its frequency.
        if (s < e && std::any_of(couvert.begin() + s, couvert.begin() + e, [](bool c) { return c; })) {
            if (enregistre && parPosition[s].first == texte)
                parPosition[s].second = std::max(parPosition[s].second, f->Freq());
            continue;
        }
        bool valide = !(texte.Longueur() <= 1 || e - s == 1 || s >= e) && ValideFormeTrouvee(unite, *f, langue);
        // In French the kept letter counts without passing ValideFormeTrouvee, although other
        // forms of one character are refused just above.
        if (!anglais && EstA(texte) && s < v.size() && t.SousChaine(s, 1).Egal(identlangue::kLettreGardee, kCasse))
            valide = true;
        if (!valide)
            continue;
        // An ordinal of the other language gives this one no credit, yet its characters are marked
        // as covered below, so no shorter form can count there.
        bool const ordinalAutreLangue = anglais ? EstNombreOrdinal(texte, true, false) : EstNombreOrdinal(texte, false, true);
        if (!ordinalAutreLangue) {
            AjouteAuCompte(compte, texte, 1.0f);
            if (enregistre && s < parPosition.size())
                parPosition[s] = {texte, f->Freq()};
        }
        for (std::size_t i = s; i < e; ++i)
            couvert[i] = true;
    }
    if (anglais) {
        // non-smoker: a prefix the dictionaries rarely list with every word.
        std::size_t p = 0;
        // Credits the prefix itself when no dictionary form covers it. In non-smoker it starts at
        // 0 and a letter follows at 4, so 1 is added; in canon-ball the match at 2 comes after a
        // letter and is ignored. Restarting at p + 1 makes the loop advance.
        for (std::size_t debut = 0; t.Contient(identlangue::kPrefixeNon, &p, debut, kCasse); debut = p + 1) {
            if (p + 4 < v.size() - 1 && UC::EstLettre(v[p + 4]) && (p == 0 || !UC::EstLettre(v[p - 1])) && !couvert[p])
                compte += 1;
        }
    }
}

// Decides whether a form returned by the tolerant search really matches the piece of text it
// covers. Refusals based on the kind of form come first, then the comparison of letters, whose
// strictness depends on whether a capital can be explained by its position.
bool IdentificateurLangue::ValideFormeTrouvee(UnSegmentAIdentifier const &unite, rdico::InfoFormeDico const &forme,
                                              eLangue langue) const
{
    ChaineN const &t = unite.texteNettoye;
    std::u16string_view const v = t.Prete();
    std::size_t const s = forme.DonneDebut();
    std::size_t const e = forme.DonneFin();
    // Guards the substring and the character accesses below, which all rely on these bounds.
    if (s >= v.size() || e > v.size() || s > e)
        return false;
    ChaineN const &texte = forme.DonneChaine();
    std::u16string_view const ft = texte.Prete();
    ChaineN const p = t.SousChaine(s, e - s);
    std::u16string_view const vp = p.Prete();
    if (forme.EstPrefixe() || forme.EstSuffixe() || FinitParTrait(texte))
        return false;
    bool const numeriqueAccepte = forme.EstFormeNumerique();
    if (numeriqueAccepte && !EstNombreOrdinal(p, true, true))
        return false;
    if (AnglaisActif() && forme.EstMarqueeEtrangere())
        return false;
    if (chaineling::ASlmtDesMajuscules(texte) && !chaineling::ASlmtDesMajuscules(p))
        return false;
    if (texte.CommenceParMajuscule() && !p.CommenceParMajuscule())
        return false;
    if (ft.size() == 2 && ft[1] == u'.')
        return false;
    if (!ft.empty() && !UC::EstLettre(ft[0]) && !EgalApostrophes(ft, identlangue::kFinPossessif.Prete(), true) &&
        !numeriqueAccepte)
        return false;
    // Variants were allowed in the search, so the form may be spelled differently; the comparisons
    // below work on pieces of equal length.
    if (ft.size() != vp.size())
        return false;
    if (langue == eLangue::Francais) {
        if (JamaisFrancais(p))
            return false;
        // This abbreviation counts as French only when a space and a digit follow it; elsewhere
        // the same letters may be an ordinary word.
        if (p.Egal(identlangue::kAbreviationNumero, kCasse) &&
            !(e + 1 < v.size() && UC::EstEspace(v[e]) && UC::EstChiffre(v[e + 1])))
            return false;
    } else if (EstMotFrancaisExclu(p)) {
        return false;
    }
    // Capitals often omit accents and hide the usual case, so the equal length is enough here:
    // ECOLE is accepted for école.
    if (chaineling::ASlmtDesMajuscules(p))
        return true;
    bool const casseNeutre = unite.A(UnSegmentAIdentifier::kMarqueCasseNeutre);
    if (casseNeutre && chaineling::ASlmtDesMinuscules(p) && texte == p)
        return true;

    // Whether the capital of p may be a sentence's or a title's.
    bool libreDeCasse = casseNeutre;
    // At the start of the text a capital followed only by lower-case letters may just open the
    // sentence.
    if (!libreDeCasse && s == 0)
        libreDeCasse = chaineling::ASlmtDesMinuscules(p.SousChaine(1));
    // Further in, a capital is put down to a title when a neighbouring word has one too. The next
    // word is tried first, then the previous one.
    if (!libreDeCasse && s > 0 && !vp.empty() && UC::EstMajuscule(vp[0])) {
        if (e + 2 < v.size() && v[e] == u' ' && UC::EstMajuscule(v[e + 1])) {
            libreDeCasse = true;
        } else if (v[s - 1] == u' ') {
            // Starts on the last character of the previous word and steps back to just before its
            // first letter. In Le Grand hôtel, with Grand at 3, j goes from 1 to -1 and the L at 0
            // decides. In M. Grand, j stays at 1 on the full stop, which is accepted as an
            // initial.
            int64_t j = static_cast<int64_t>(s) - 2;
            while (j >= 0 && UC::EstLettre(v[j]))
                --j;
            if (j <= 0)
                libreDeCasse = UC::EstMajuscule(v[0]);
            else
                libreDeCasse = (j == 1 && v[1] == u'.') || (v[j] == u' ' && UC::EstMajuscule(v[j + 1]));
        }
    }
    // Outside English, the first letter of a capitalised piece is not compared itself, so a
    // missing accent on it is tolerated, as in Etat for État. Where the capital has no
    // explanation, the form must have one as well, so Paris in mid-sentence does not match a form
    // paris.
    if (!vp.empty() && UC::EstMajuscule(vp[0]) && langue != eLangue::Anglais) {
        if (ft.empty())
            return false;
        if (libreDeCasse)
            return EgalApostrophes(ft.substr(1), vp.substr(1), true);
        return ft.substr(1) == vp.substr(1) && UC::EstMajuscule(ft[0]) == UC::EstMajuscule(vp[0]) &&
               UC::EstMinuscule(ft[0]) == UC::EstMinuscule(vp[0]);
    }
    // English pieces, and French ones without an initial capital, are compared whole: accents have
    // to agree, while case is ignored only if the position explains it.
    return EgalApostrophes(ft, vp, libreDeCasse);
}

TableOptions identlangue::OptionsRechercheIndices(uint64_t maxMots)
{
    TableOptions options;
    options[rdico::AvecRecuperation] = 0;
    options[rdico::AvecRecuperationParRegle] = 0;
    options[rdico::MalgrayVariante] = 1;
    options[rdico::RechercheDictionnaire] = 1;
    options[rdico::NePasInclureNomsPropres] = 0;
    options[rdico::MaxMotsATrouver] = maxMots;
    return options;
}

// Returns one of four tables built on the first call and kept for the whole run, so a look-up
// neither builds nor copies options. The reference stays valid, and the tables are not changed
// afterwards.
TableOptions const &identlangue::OptionsMotSegment(bool libreDeCasse, eLangue langue)
{
    static std::array<std::array<TableOptions, 2>, 2> const tables = [] {
        auto const table = [](uint64_t libre, eLangue l) {
            TableOptions options = OptionsRechercheIndices(5);
            options[rdico::MalgrayLigature] = 1;
            options[rdico::MalgrayCasse] = libre;
            options[rdico::MalgrayAccent] = libre;
            return PourLangue(std::move(options), l);
        };
        return std::array<std::array<TableOptions, 2>, 2>{
            {{table(0, eLangue::Francais), table(0, eLangue::Anglais)},
             {table(1, eLangue::Francais), table(1, eLangue::Anglais)}}};
    }();
    // The indices follow the order of the initialiser: case tolerance first, then language, so a
    // tolerant English search reads tables[1][1].
    return tables[libreDeCasse ? 1 : 0][RangLangue(langue)];
}

TableOptions const &identlangue::OptionsTexteDicosPersos(eLangue langue)
{
    static std::array<TableOptions, 2> const tables = [] {
        TableOptions options = OptionsRechercheIndices(1);
        options[rdico::AnalyseLexicale] = 1;
        options[rdico::MalgrayCasse] = 1;
        return std::array<TableOptions, 2>{PourLangue(options, eLangue::Francais),
                                           PourLangue(options, eLangue::Anglais)};
    }();
    return tables[RangLangue(langue)];
}

// One personal form in an active language is enough; English is searched only when French is
// inactive or gives nothing.
bool IdentificateurLangue::TrouveDansDicosPersos(ChaineN const &texte) const
{
    rdico::GestionnaireRechercheDico const &gestionnaire = contexte.DonneGestionnaireRechercheDico();
    if (FrancaisActif()) {
        ListeFormes resultats;
        gestionnaire.ChercheMotDansDicosPersos(texte, identlangue::OptionsTexteDicosPersos(eLangue::Francais),
                                               resultats, eLangue::Francais);
        if (!resultats.EstVide())
            return true;
    }
    if (AnglaisActif()) {
        ListeFormes resultats;
        gestionnaire.ChercheMotDansDicosPersos(texte, identlangue::OptionsTexteDicosPersos(eLangue::Anglais),
                                               resultats, eLangue::Anglais);
        return !resultats.EstVide();
    }
    return false;
}

namespace {

// The options of the search for the user's words in a text of nbBornes token
// bounds, restricted to one language (French, English).
TableOptions OptionsCouverture(uint64_t nbBornes, eLangue langue)
{
    TableOptions options = OptionsRechercheIndices(nbBornes);
    options[rdico::AnalyseLexicale] = 1;
    options[rdico::MalgrayCasse] = 1;
    RestreinsALangue(options, langue);
    return options;
}

// The same, built once for the texts of up to kBornesGardees bounds (nearly
// every sentence): every segment asks for them.
constexpr uint64_t kBornesGardees = 128;
TableOptions const *OptionsCouvertureGardees(uint64_t nbBornes, eLangue langue)
{
    using Tables = std::array<std::array<TableOptions, 2>, kBornesGardees>;
    // Entry n is built for exactly n bounds, so the count serves directly as the index.
    static Tables const tables = [] {
        Tables t;
        for (uint64_t n = 0; n < kBornesGardees; ++n)
            t[n] = {OptionsCouverture(n, eLangue::Francais), OptionsCouverture(n, eLangue::Anglais)};
        return t;
    }();
    // From 128 bounds on there is no prepared table, and the null pointer tells the caller to
    // build the options itself.
    return nbBornes < kBornesGardees ? &tables[nbBornes][RangLangue(langue)] : nullptr;
}

} // namespace

// Tells whether one personal form spans the whole range from debut to fin. The search covers all
// of texte and its outcome is kept in etat, so an etat must be used with a single text.
bool IdentificateurLangue::EstCouvertParMotPerso(ChaineN const &texte, bool court, uint64_t debut, uint64_t fin,
                                                 identlangue::EtatRecherchePerso &etat, uint64_t nbBornes) const
{
    if (court)
        return false;
    // Runs once per etat, whatever range is asked for first; a call with court set returns earlier
    // and leaves the search still to be done.
    if (!etat.fait) {
        etat.fait = true;
        // Found into a list of the stack, kept only when some user's word
        // was found: with none (nearly always), no form covers anything, and
        // the pass allocates nothing.
        ListeFormes trouvees;
        rdico::GestionnaireRechercheDico const &gestionnaire = contexte.DonneGestionnaireRechercheDico();
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
            if (!LangueActive(langue))
                continue;
            if (TableOptions const *gardees = OptionsCouvertureGardees(nbBornes, langue))
                gestionnaire.ChercheMotDansDicosPersos(texte, *gardees, trouvees, langue);
            else
                gestionnaire.ChercheMotDansDicosPersos(texte, OptionsCouverture(nbBornes, langue), trouvees, langue);
        }
        if (!trouvees.EstVide())
            etat.formes = std::make_unique<ListeFormes>(std::move(trouvees));
    }
    // After the search, an absent list means that no personal form was found, so the other ranges
    // of the text are answered at once.
    if (!etat.formes)
        return false;
    // The end of a form is exclusive while fin is inclusive, hence the strict comparison: a form
    // from 3 to 8 covers the range 3 to 7 but not 3 to 8.
    for (std::shared_ptr<rdico::InfoFormeDico> const &f : *etat.formes)
        if (f && f->DonneDebut() <= debut && f->DonneFin() > fin)
            return true;
    return false;
}
