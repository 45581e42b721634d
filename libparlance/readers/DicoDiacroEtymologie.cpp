// Etymology look-up and the completion of its records.

#include <memory>
#include <string>
#include <string_view>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/readers/CurseurDicos_p.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace diacro {

namespace {

std::u16string U16(nbk::ChaineN const &c)
{
    return std::u16string(c.Prete());
}

nbk::ChaineN N(std::u16string_view v)
{
    return nbk::ChaineN(v);
}

nbk::ChaineN NU(UniChaine const &u)
{
    return nbk::ChaineN(std::u16string_view(std::u16string(u)));
}

// substr clamps the length, so an s shorter than debut gives a shorter piece that compares
// unequal; no size test is needed. An empty debut matches every s.
bool CommencePar(std::u16string_view s, std::u16string_view debut)
{
    return s.substr(0, debut.size()) == debut;
}

// The size test must come first: s.size() - fin.size() is unsigned and would wrap to a huge offset
// for a short s, and substr would then throw.
bool TerminePar(std::u16string_view s, std::u16string_view fin)
{
    return s.size() >= fin.size() && s.substr(s.size() - fin.size()) == fin;
}

// Case and accents ignored (comparison options 6).
bool CommenceParSansCasseNiAccents(nbk::ChaineN const &s, nbk::ChaineN const &debut)
{
    return s.CommencePar(debut, nbk::ChaineN::Malgray(6));
}

bool TermineParSansCasseNiAccents(nbk::ChaineN const &s, nbk::ChaineN const &fin)
{
    return s.TerminePar(fin, nbk::ChaineN::Malgray(6));
}

constexpr ChaineLocalisable kIntroCategorieVoyelle(
    "De l’{1}", "Génération étymologie. Introduction de la catégorie. Ex.: De l'adjectif", "LingL");
constexpr ChaineLocalisable kIntroCategorieMasculin(
    "Du {1}", "Génération étymologie. Introduction de la catégorie. Ex.: Du verbe", "LingL");
constexpr ChaineLocalisable kIntroCategorieFeminin(
    "De la {1}", "Génération étymologie. Introduction de la catégorie. Ex.: De la préposition", "LingL");

} // namespace

// ---- Inflection types and joins ----------------------------------------------------------

nbk::ChaineN DicoDiacro::DonneIntroTypeFlexion(nbk::ChaineN const &type)
{
    std::u16string_view const t = type.Prete();
    for (std::u16string_view personne : {u"première personne", u"deuxième personne", u"troisième personne"})
        if (CommencePar(t, personne))
            return N(u"à la ");
    if (!t.empty() && UniCaractere::EstVoyelle(t[0]))
        return N(u"à l\u2019");
    return N(u"au ");
}

// Joins two affix forms into one that starts with a hyphen. The hyphen where they meet is dropped,
// and when vowels meet, the last letter of the first form is elided: "-at-" and "-eur" give
// "-ateur", while "-i-" and "-aire" give "-aire". AppliqueFusions uses this to build the form of a
// fused affix.
nbk::ChaineN DicoDiacro::JoinsFormes(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde)
{
    std::u16string a = U16(premiere);
    // The hyphen may be paired with a word joiner, written either as the character U+2060 (2 units
    // with the hyphen) or as its HTML entity (9 units). The bare hyphen must be tested last,
    // because it also ends both longer spellings and would leave the joiner behind.
    if (TerminePar(a, u"\u2060-"))
        a.resize(a.size() - 2);
    else if (TerminePar(a, u"&#x2060;-"))
        a.resize(a.size() - 9);
    else if (TerminePar(a, u"-"))
        a.pop_back();
    // With at most one character left, such as the lone hyphen of an empty affix, there is nothing
    // to join. The second form is returned as it came, with its own leading hyphen.
    if (a.size() <= 1)
        return seconde;
    std::u16string b = U16(seconde);
    if (CommencePar(b, u"-\u2060"))
        b.erase(0, 2);
    else if (CommencePar(b, u"-&#x2060;"))
        b.erase(0, 9);
    else if (CommencePar(b, u"-"))
        b.erase(0, 1);
    std::u16string r;
    if (!b.empty() && UniCaractere::EstVoyelle(a.back()) && UniCaractere::EstVoyelle(b.front()))
        r = a.substr(0, a.size() - 1) + b;
    else
        r = a + b;
    // The word joiner after the hyphen forbids a line break there. A result that already starts
    // with a hyphen, inherited from the first form, is left alone, so the hyphen is not doubled.
    if (!CommencePar(r, u"-"))
        r.insert(0, u"-\u2060");
    return N(r);
}

// ---- Completion of a word ---------------------------------------------------------------

void DicoDiacro::CompleteDonneesMotSimple(Flux &flux, InterfaceRovavoImpl *rovavo, MotSimple &mot, bool recherche)
{
    eLangue const langueMots = DonneELangue();
    if (mot.drapeaux & MotSimple::kFormeListe0) {
        // Under either list flag, noMot is a position in a string list and not a lexicon word
        // number, so no category, key or link fragment is derived from it.
        mot.forme = DonneChainePourListes(flux, listes[0], int64_t(mot.noMot));
    } else if (mot.drapeaux2 & MotSimple::kFormeListe2) {
        mot.forme = DonneChainePourListes(flux, listes[2], int64_t(mot.noMot));
    } else if (rovavo) {
        std::unique_ptr<InterfaceRovavo_MotResultat> resultat(
            rovavo->DonneMotResultatPourNoMot(int(mot.noMot), langueMots, true, false));
        // resultat keeps ownership and q only borrows it, so q must not outlive this branch. The
        // cast gives null both for a null result and for another implementation, and the next test
        // treats these like an empty result.
        auto *q = dynamic_cast<MotResultatImpl *>(resultat.get());
        bool masculin = true;
        if (!q || q->EstVide()) {
            // Without a usable result, a non-zero number still yields a plain form and category
            // but is marked as having no link. Number 0 stands for no word at all and becomes a
            // bare hyphen flagged as an affix.
            if (mot.noMot != 0) {
                mot.forme = NU(rovavo->DonneChaineMotPourNoMot(int(mot.noMot), langueMots));
                mot.categorie = NU(rovavo->DonneChaineCategPourNoMot(int(mot.noMot), langueMots, &masculin));
                mot.forme.NormaliseApostrophe(u'\u2019');
                mot.drapeaux2 |= MotSimple::kSansLien;
            } else {
                mot.forme = N(u"-");
                mot.drapeaux |= MotSimple::kAffixes;
            }
        } else {
            rovavo->PrepareMotResultat(q);
            mot.forme = NU(q->FormeCanoniqueHTML());
            mot.idMot = q->DonneClePrimaire(kClePrimaireMot);
            mot.idMotFlexion = q->DonneClePrimaire(kClePrimaireFormeFlechie);
            mot.categorie = NU(q->ChaineCategAuLong());
            bool censure = false;
            if (q->EstCensurable())
                censure = int32_t(rovavo->DonnePrefs().DonneNiveauFiltrage()) == 1;
            // The flag is cleared as well as set, so a value already present in the record cannot
            // survive. Only a word that can be censored, under filter level 1, loses its link
            // here.
            mot.drapeaux2 = censure ? (mot.drapeaux2 | MotSimple::kSansLien) : (mot.drapeaux2 & ~MotSimple::kSansLien);
            bool const locution = q->EstLocutionDisponiblePourPourLesCombis() || q->EstLocution();
            mot.drapeaux2 = locution ? (mot.drapeaux2 | MotSimple::kLocution) : (mot.drapeaux2 & ~MotSimple::kLocution);
            if (q->EstPrefixe())
                mot.drapeaux |= MotSimple::kPrefixe;
            if (q->EstSuffixe())
                mot.drapeaux |= MotSimple::kSuffixe;
            masculin = q->CategEstMasculin();
            // Searches the lexicon again by spelling, not by number, only to learn whether several
            // words share this form. The word found is dropped. The flag is provisional:
            // DonneEtymologie clears it later where its list of etymologies leaves no doubt.
            if (recherche) {
                bool plusieurs = false;
                std::unique_ptr<InterfaceRovavo_MotResultat> trouve(
                    rovavo->TrouveMotResultat(UniChaine(mot.forme), -1, -1, langueMots, false, &plusieurs));
                mot.drapeaux2 = plusieurs ? (mot.drapeaux2 | MotSimple::kFormeAmbigue)
                                          : (mot.drapeaux2 & ~MotSimple::kFormeAmbigue);
            }
            IdentificateurMotUniversel const id(
                langueMots, langue == eLangueDiacroAnglais ? rdico::kIdentDicoQuorvelAN : rdico::kIdentDicoQuorvelFR,
                mot.noMot, unsigned(q->NoCateg()), q->ChaineAuxiliaire(), q->FormeCanoniqueSansAffixes(), q->Prefixe(),
                q->Suffixe(), UniChaine(), 0,
                langue == eLangueDiacroAnglais ? 0u : unsigned(q->NumeroMotParent()), q->NosFlexions());
            mot.fragment = id.FragmentEncoday();
            // Only a single span is moved. Its positions count characters of the canonical form
            // without affixes, whereas the form shown is the HTML one, so they may need shifting.
            if ((mot.drapeaux & MotSimple::kIntervalles) && mot.intervalles.Taille() == 1)
                RelocaliseIntervalle(mot, NU(q->FormeCanoniqueSansAffixes()));
        }
        if (!mot.categorie.EstVide()) {
            char16_t const premier = mot.categorie.Prete()[0];
            // The vowel test comes before gender because elision hides it: "adjectif" takes the
            // first message whatever its gender, "verbe" the masculine one and "préposition" the
            // feminine one. The elided article must touch the next word, which is why the space
            // added below is left out for a vowel.
            ChaineLocalisable const message = UniCaractere::EstVoyelle(premier) ? kIntroCategorieVoyelle
                                              : masculin                         ? kIntroCategorieMasculin
                                                                                 : kIntroCategorieFeminin;
            nbk::ChaineN intro = Localiser(rovavo->DonneContextePerso(), langueMots, message);
            if (!UniCaractere::EstVoyelle(premier))
                intro.AjouteFin(std::u16string_view(u" "));
            mot.introCategorie = intro;
        }
    }
    if (mot.drapeaux & (MotSimple::kDecomposition | MotSimple::kAbreviation))
        mot.explication = DonneChainePourListes(flux, listes[1], mot.noExplication);
    if (mot.drapeaux & MotSimple::kFlexion) {
        mot.valeurFlexion = DonneChainePourListes(flux, listes[5], mot.noValeurFlexion);
        mot.typeFlexion = DonneChainePourListes(flux, listes[6], mot.noTypeFlexion);
        mot.introTypeFlexion = DonneIntroTypeFlexion(mot.typeFlexion);
    }
}

// Moves the highlighted span of mot from positions in m to positions in mot.forme. It tries an
// exact search, then a search without hyphens, then anchoring on the part of m outside the span.
// If nothing fits, the displayed form is replaced by m, for which the old positions hold. For
// example, with m "porter", forme "se porter" and a span 4 to 6, the piece "er" is found at 7 and
// the span becomes 7 to 9.
void DicoDiacro::RelocaliseIntervalle(MotSimple &mot, nbk::ChaineN const &m)
{
    // The positions are unsigned bytes; a span that runs backwards is left alone.
    uint16_t const intervalle = mot.intervalles[0];
    // The low byte is the start and the high byte the end, exclusive: 0x0604 means characters 4
    // and 5.
    std::size_t const s = intervalle & 0xFF, e = intervalle >> 8;
    if (e < s)
        return;
    std::u16string_view const vm = m.Prete();
    std::u16string_view const forme = mot.forme.Prete();
    std::u16string_view const t = s >= vm.size() ? std::u16string_view() : vm.substr(s, e - s);
    std::u16string h(t);
    std::erase(h, u'-');
    // Each bound has to fit in one byte, so positions above 255 are held at 255. Without this, a
    // large start would spill into the byte of the end.
    auto borne = [](std::size_t v) { return uint16_t(std::min<std::size_t>(v, 255)); };
    auto mets = [&](std::size_t a, std::size_t b) { mot.intervalles[0] = uint16_t(borne(a) | (borne(b) << 8)); };
    // When the form starts with the whole of m, every position in m is also the same position in
    // the form, and the span needs no change.
    if (CommencePar(forme, vm))
        return;
    if (std::size_t const p = forme.find(t); p != std::u16string_view::npos) {
        mets(p, p + t.size());
        return;
    }
    if (std::size_t const p = forme.find(h); p != std::u16string_view::npos) {
        mets(p, p + h.size());
        return;
    }
    if (CommenceParSansCasseNiAccents(mot.forme, N(t)))
        return;
    // The span runs to the end of m, so the text before it serves as anchor. If the form begins
    // with that text, ignoring case and accents, the span covers all the rest of the form, even
    // when the ending differs in spelling or length.
    if (e == vm.size()) {
        nbk::ChaineN const a = N(vm.substr(0, s));
        if (CommenceParSansCasseNiAccents(mot.forme, a))
            mets(a.Longueur(), forme.size());
        else
            mot.forme = m;
        return;
    }
    // A span strictly inside m has unmatched text on both sides and no single anchor, so the form
    // gives way to m.
    if (s != 0) {
        mot.forme = m;
        return;
    }
    // Here the span starts at 0 and does not stop exactly at the end of m, so the remaining text
    // is the anchor and is looked for at the end of the form. The span then covers all that
    // precedes it.
    nbk::ChaineN const z = N(e < vm.size() ? vm.substr(e) : std::u16string_view());
    if (TermineParSansCasseNiAccents(mot.forme, z))
        mets(0, forme.size() - z.Longueur());
    else
        mot.forme = m;
}

// ---- Merge groups ------------------------------------------------------------------------

void DicoDiacro::AppliqueFusions(nbk::ListeC<Parrain::MotParrain> *motsParrain, nbk::ListeC<MotSimple> *motsSimples,
                                 nbk::ListeC<Parrain::LangueMarquee> *langues,
                                 nbk::ListeC<Parrain::SensMarque> *sens) const
{
    auto taille = [&]() -> uint64_t { return motsParrain ? motsParrain->Taille() : motsSimples->Taille(); };
    auto mot = [&](uint64_t i) -> MotSimple & {
        return motsParrain ? static_cast<MotSimple &>((*motsParrain)[i]) : (*motsSimples)[i];
    };
    auto enleve = [&](uint64_t i) {
        if (motsParrain)
            motsParrain->Enleve(i);
        else
            motsSimples->Enleve(i);
    };
    for (uint64_t s = 0; s < taille(); ++s) {
        for (GroupeFusion const &groupe : groupesFusion) {
            uint64_t const k = groupe.motif.Taille();
            uint64_t const n = taille();
            // The pattern must be strictly shorter than the current list, so a fusion never
            // reduces a whole list to one word: a pattern of 2 applies to 3 words but not to
            // exactly 2. The size is read again each time because earlier fusions shrink the list.
            if (k == 0 || s + k > n || k >= n)
                continue;
            bool correspond = true;
            int64_t dernierJoker = -1;
            uint64_t i = 0;
            for (MotSimple const &p : groupe.motif) {
                MotSimple const &m = mot(s + i);
                // A joker in the pattern accepts an affix and nothing else. The position of the
                // last one is kept because that word supplies the content when the replacement is
                // itself a joker.
                if (p.EstJoker()) {
                    if (!m.EstAffixe()) {
                        correspond = false;
                        break;
                    }
                    dernierJoker = int64_t(s + i);
                } else if (!p.EstMemeMot(m)) {
                    correspond = false;
                    break;
                }
                ++i;
            }
            if (!correspond)
                continue;
            MotSimple &cible = mot(s);
            if (!groupe.remplacement.EstJoker()) {
                // Only the MotSimple part is overwritten. A parent word keeps its own certitude.
                static_cast<MotSimple &>(cible) = groupe.remplacement;
            } else if (dernierJoker >= 0) {
                // The word matched by the last joker is copied to the head of the run before the
                // deletions below remove it. Its form is saved in formeAvantFusion, then joined to
                // the last pattern form.
                if (uint64_t(dernierJoker) != s)
                    static_cast<MotSimple &>(cible) = MotSimple(mot(uint64_t(dernierJoker)));
                cible.formeAvantFusion = cible.forme;
                cible.forme = JoinsFormes(cible.forme, groupe.motif.Dernier().forme);
            }
            for (uint64_t j = 1; j < k; ++j) {
                // Each removal shifts the tail down, so the same index s + 1 is removed k - 1
                // times. A pattern of 3 at s = 0 removes index 1 twice.
                enleve(s + 1);
                // A list with a single language or sense holds for all the words, so it is not
                // shortened.
                if (langues && langues->Taille() > 1 && s + 1 < langues->Taille())
                    langues->Enleve(s + 1);
                if (sens && sens->Taille() > 1 && s + 1 < sens->Taille())
                    sens->Enleve(s + 1);
            }
            // The first matching group wins and s moves on, so the fused word is not tried again
            // as the start of another run.
            break;
        }
    }
}

// ---- Parents --------------------------------------------------------------------------------

void DicoDiacro::FusionneLanguesEquivalentesParrains(nbk::ListeC<Parrain> &parrains)
{
    if (parrains.Taille() < 2 || parrains.Premier().EstInfluence())
        return;
    Parrain const &premier = parrains.Premier();
    for (Parrain const &p : parrains)
        if (!Parrain::LanguesEgales(premier, p))
            return;
    bool tete = true;
    for (Parrain &p : parrains) {
        if (tete) {
            tete = false;
            continue;
        }
        // A later parent without words keeps its languages.
        if (!p.mots.EstVide() && !(p.mots.Dernier().drapeaux & MotSimple::kDecomposition))
            p.langues.Vide();
    }
}

// Tells whether parent r adds nothing to parent p: each word of r must have a counterpart anywhere
// in p with the same number, compared flags, certitude, sense and language. Order and extra words
// in p do not matter. A parent r without words counts as covered.
bool DicoDiacro::EstCouvert(Parrain const &r, Parrain const &p)
{
    // A single language applies to every word, otherwise the language is taken by word position.
    // Null means no language, and two nulls compare as equal.
    auto langueDe = [](Parrain const &x, uint64_t i) -> Parrain::LangueMarquee const * {
        if (x.langues.Taille() == 1)
            return &x.langues.Premier();
        return i < x.langues.Taille() ? &x.langues[i] : nullptr;
    };
    uint64_t i = 0;
    for (Parrain::MotParrain const &mr : r.mots) {
        // Once the senses or languages of r run out, the remaining words are not compared and r
        // counts as covered on what has matched so far.
        if (i >= r.sens.Taille() || (r.langues.Taille() > 1 && i >= r.langues.Taille()))
            return true;
        Parrain::SensMarque const &sr = r.sens[i];
        Parrain::LangueMarquee const *lr = langueDe(r, i);
        bool trouve = false;
        uint64_t j = 0;
        for (Parrain::MotParrain const &mp : p.mots) {
            if (j >= p.sens.Taille() || (p.langues.Taille() > 1 && j >= p.langues.Taille()))
                break;
            Parrain::LangueMarquee const *lp = langueDe(p, j);
            Parrain::SensMarque const &sp = p.sens[j];
            bool const langueOk = (!lr && !lp) || (lr && lp && lr->noLangue == lp->noLangue && lr->marque == lp->marque);
            if (mr.noMot == mp.noMot && (mr.drapeaux & 0x4EF6) == (mp.drapeaux & 0x4EF6) &&
                mr.certitude == mp.certitude && sr.MemesIndex(sp) && sr.marque == sp.marque && langueOk) {
                trouve = true;
                break;
            }
            ++j;
        }
        if (!trouve)
            return false;
        ++i;
    }
    return true;
}

// Completes the words, languages and senses of a parent, then fuses its words. Fusion has to come
// last because it joins forms that exist only after completion. Optional sense texts are read only
// for numbers above 0.
void DicoDiacro::CompleteDonneesParrain(Flux &flux, InterfaceRovavoImpl *rovavo, Parrain &parrain)
{
    for (Parrain::MotParrain &m : parrain.mots)
        CompleteDonneesMotSimple(flux, rovavo, m, false);
    for (Parrain::LangueMarquee &l : parrain.langues)
        CompleteLangue(flux, l);
    for (Parrain::SensMarque &s : parrain.sens) {
        s.sens = DonneChainePourListes(flux, listes[3], s.noSens);
        if (s.noTraductionFlexion > 0)
            s.traductionFlexion = DonneChainePourListes(flux, listes[1], s.noTraductionFlexion);
        if (s.noSignificationSens > 0)
            s.significationSens = DonneChainePourListes(flux, listes[1], s.noSignificationSens);
        if (s.noTraduction > 0)
            s.traduction = DonneChainePourListes(flux, listes[1], s.noTraduction);
    }
    AppliqueFusions(&parrain.mots, nullptr, &parrain.langues, &parrain.sens);
    if (parrain.langues.Taille() >= 2) {
        Parrain::LangueMarquee const &premiere = parrain.langues.Premier();
        bool memes = true;
        for (Parrain::LangueMarquee const &l : parrain.langues)
            memes = memes && l.noLangue == premiere.noLangue && l.marque == premiere.marque;
        // If all languages are identical, often after a fusion has removed some, one entry is
        // enough, since a single language is read as holding for every word.
        if (memes)
            while (parrain.langues.Taille() > 1)
                parrain.langues.EnleveDernier();
    }
}

// Completes one etymology and removes what it would say twice. Related parents already covered by
// a parent go first, then intermediate parents covered by a related parent that remains. Last,
// components that repeat a single parent are merged into it, which empties info.mots.
void DicoDiacro::CompleteDonneesUtilisateur(Flux &flux, InterfaceRovavoImpl *rovavo, InfoEtymologieUtilisateur &info)
{
    for (MotSimple &m : info.mots)
        CompleteDonneesMotSimple(flux, rovavo, m, true);
    for (Parrain &p : info.parrains)
        CompleteDonneesParrain(flux, rovavo, p);
    FusionneLanguesEquivalentesParrains(info.parrains);
    for (Parrain &p : info.parrainsLies)
        CompleteDonneesParrain(flux, rovavo, p);
    FusionneLanguesEquivalentesParrains(info.parrainsLies);
    for (Parrain &p : info.parrainsIntermediaires)
        CompleteDonneesParrain(flux, rovavo, p);

    info.parrainsLies.EnleveElement([&](Parrain const &r) {
        for (Parrain const &p : info.parrains)
            if (EstCouvert(r, p))
                return true;
        return false;
    });
    info.parrainsIntermediaires.EnleveElement([&](Parrain const &r) {
        for (Parrain const &p : info.parrainsLies)
            if (EstCouvert(r, p))
                return true;
        return false;
    });
    AppliqueFusions(nullptr, &info.mots, nullptr, nullptr);

    // Components that repeat the single parent are folded into it.
    if (info.parrains.Taille() != 1)
        return;
    Parrain &p = info.parrains.Premier();
    if (info.mots.Taille() < p.mots.Taille())
        return;
    uint64_t i = 0;
    // This pass only checks, so a mismatch leaves both lists intact. The components must begin
    // with the parent's words in the same order; an inflected parent word may also match by form
    // alone.
    for (Parrain::MotParrain const &m : p.mots) {
        MotSimple const &c = info.mots[i++];
        if (!c.EstMemeMot(m) && !((m.drapeaux & MotSimple::kFlexion) && m.forme == c.forme))
            return;
    }
    for (Parrain::MotParrain &m : p.mots) {
        MotSimple const &c = info.mots.Premier();
        if (c.drapeaux & MotSimple::kIntervalles)
            m.drapeaux |= MotSimple::kIntervalles;
        if ((c.drapeaux & MotSimple::kMontreValeurFlexion) && !c.intervalles.EstVide())
            m.drapeaux2 |= MotSimple::kIntervallesSurFlexion;
        // The spans are copied before the component is removed, because c refers to the head of
        // the list and is no longer valid after EnlevePremier.
        m.intervalles = c.intervalles;
        info.mots.EnlevePremier();
    }
    // Components beyond the parent's words join the parent as certain words, each with an empty
    // sense to keep the senses in step. Components A, B, C with a parent A, B end as a parent A,
    // B, C and no components.
    while (!info.mots.EstVide()) {
        Parrain::MotParrain m;
        static_cast<MotSimple &>(m) = info.mots.Premier();
        m.certitude = Parrain::eCertain;
        p.mots.Ajoute(std::move(m));
        p.sens.Ajoute(Parrain::SensMarque());
        info.mots.EnlevePremier();
    }
}

// Completes both the patterns and the replacements: AppliqueFusions copies a replacement into the
// word list as it stands and reads the forms of the patterns.
void DicoDiacro::CompleteDonneesMotsAFusionner(Flux &flux, InterfaceRovavoImpl *rovavo)
{
    for (GroupeFusion &g : groupesFusion) {
        for (MotSimple &m : g.motif)
            CompleteDonneesMotSimple(flux, rovavo, m, false);
        CompleteDonneesMotSimple(flux, rovavo, g.remplacement, false);
    }
}

// ---- One etymology ------------------------------------------------------------------------

void DicoDiacro::DeplaceParrainsAvecEtymonIntermediaire(nbk::ListeC<Parrain> &source, nbk::ListeC<Parrain> &cible)
{
    uint64_t i = 0;
    while (i < source.Taille()) {
        if (source[i].drapeaux & Parrain::kIntermediaire) {
            cible.Insere(0, source[i]);
            source.Enleve(i);
        } else {
            ++i;
        }
    }
}

void DicoDiacro::EnleveParrainsAvecEtymonIntermediaire(nbk::ListeC<Parrain> &liste)
{
    liste.EnleveElement([](Parrain const &p) { return (p.drapeaux & Parrain::kIntermediaire) != 0; });
}

void DicoDiacro::EnleveParrainsAvecInfluence(nbk::ListeC<Parrain> &liste)
{
    liste.EnleveElement([](Parrain const &p) { return p.EstInfluence(); });
}

// Gathers the parents of one group into three lists: direct, related and intermediate. It works on
// raw numbers and flags, before any text is filled in. m holds the etymon's own record, a the
// parents of the group and b its related parents. Without an etymon, m stays empty and the group's
// parents are used.
void DicoDiacro::TrouveInfosUtilisateur(Flux &flux, InfoGroupeParrain const &g, InfoEtymologieUtilisateur &info)
{
    std::shared_ptr<EtymologieMot> m = std::make_shared<EtymologieMot>();
    if (g.noMotEtymon != 0)
        TrouveMotEtymologiePourID(flux, g.noMotEtymon, m, false);
    nbk::ListeC<Parrain> a;
    TrouveListeParrainPourID(flux, g.noParrainsGroupe, a);
    bool const avecB = g.noParrainsLies != 0;
    nbk::ListeC<Parrain> b;
    if (avecB) {
        TrouveListeParrainPourID(flux, g.noParrainsLies, b);
        EnleveParrainsAvecEtymonIntermediaire(b);
    }
    DeplaceParrainsAvecEtymonIntermediaire(m->parrains, info.parrainsIntermediaires);
    info.mots = m->composants;
    if (m->drapeaux & MotSimple::kRang)
        info.rang = m->rang;
    // f is true when the etymon has parents and all of them are influences. Influences alone do
    // not explain a word, so the group's parents are then added after them and the result is
    // marked as not analysable.
    bool f = !m->parrains.EstVide();
    for (Parrain const &p : m->parrains)
        f = f && p.EstInfluence();
    if (m->parrains.EstVide()) {
        info.analysable = false;
        DeplaceParrainsAvecEtymonIntermediaire(a, info.parrainsIntermediaires);
        for (Parrain const &p : a)
            info.parrains.Ajoute(p);
    } else if (f) {
        info.analysable = false;
        DeplaceParrainsAvecEtymonIntermediaire(a, info.parrainsIntermediaires);
        for (Parrain const &p : m->parrains)
            info.parrains.Ajoute(p);
        for (Parrain const &p : a)
            info.parrains.Ajoute(p);
    } else {
        info.analysable = true;
        for (Parrain const &p : m->parrains)
            info.parrains.Ajoute(p);
    }
    info.drapeaux = m->drapeaux;
    info.drapeaux2 = m->drapeaux2;
    if (avecB) {
        // Related parents move up when there is nothing better: they become the direct parents if
        // there are none, and trade places with them if these are all influences. Otherwise they
        // stay related.
        if (info.parrains.EstVide()) {
            info.parrains = b;
        } else {
            bool toutesInfluences = true;
            for (Parrain const &p : info.parrains)
                toutesInfluences = toutesInfluences && p.EstInfluence();
            if (toutesInfluences) {
                info.parrainsLies = info.parrains;
                info.parrains = b;
            } else {
                info.parrainsLies = b;
            }
        }
    } else if (!a.EstVide() && !m->parrains.EstVide() && !f) {
        // Without related parents of its own, the group's parent list takes that role, but only if
        // it was not already used as direct parents above.
        info.parrainsLies = a;
    }
    if (info.EstContraction() || info.AParrainAffixesMultiples()) {
        if (info.mots.Taille() > 1) {
            info.analysable = false;
            info.parrains.Vide();
        }
        // For these words the related and intermediate parents are dropped even when there is only
        // one component; the direct parents are dropped only when several components already tell
        // the origin.
        info.parrainsLies.Vide();
        info.parrainsIntermediaires.Vide();
    }
    auto aLie = [](nbk::ListeC<Parrain> const &l) {
        for (Parrain const &p : l)
            if (p.drapeaux & Parrain::kLie)
                return true;
        return false;
    };
    // One explicitly linked parent is enough to push out the unmarked ones. If the related list is
    // empty, linked parents are taken from the direct list instead.
    if (aLie(info.parrainsLies))
        info.parrainsLies.EnleveElement([](Parrain const &p) { return !(p.drapeaux & Parrain::kLie); });
    if (info.parrainsLies.EstVide() && aLie(info.parrains)) {
        uint64_t i = 0;
        while (i < info.parrains.Taille()) {
            if (info.parrains[i].drapeaux & Parrain::kLie) {
                info.parrainsLies.Ajoute(info.parrains[i]);
                info.parrains.Enleve(i);
            } else {
                ++i;
            }
        }
    }
    // Read after the moves above, so only parents still in the direct list can ask for the other
    // two lists to be emptied. Parents just moved to the related list are then emptied with it.
    bool sansLies = false, masqueFlexions = false;
    for (Parrain const &p : info.parrains) {
        sansLies = sansLies || (p.drapeaux & Parrain::kSansLiesNiIntermediaires);
        masqueFlexions = masqueFlexions || (p.drapeaux & Parrain::kMasqueFlexionsLiees);
    }
    if (sansLies) {
        info.parrainsLies.Vide();
        info.parrainsIntermediaires.Vide();
    }
    // Two passes put linked parents after the others while keeping the order within each kind.
    nbk::ListeC<Parrain> ordonnes;
    for (Parrain const &p : info.parrains)
        if (!(p.drapeaux & Parrain::kLie))
            ordonnes.Ajoute(p);
    for (Parrain const &p : info.parrains)
        if (p.drapeaux & Parrain::kLie)
            ordonnes.Ajoute(p);
    info.parrains = std::move(ordonnes);
    if (masqueFlexions)
        for (Parrain &p : info.parrainsLies)
            for (Parrain::MotParrain &mp : p.mots)
                mp.drapeaux &= uint16_t(~MotSimple::kFlexion);
}

// ---- The etymology of a word ----------------------------------------------------------------

namespace {

// Expands a single shared language into one per word, so that lists of two parents can be put end
// to end without losing track of which word each entry belongs to.
void RepeteParMot(Parrain &p, nbk::ListeC<Parrain::LangueMarquee> &langues)
{
    if (p.mots.Taille() > 1 && langues.Taille() == 1)
        while (langues.Taille() < p.mots.Taille())
            langues.Ajoute(Parrain::LangueMarquee(langues.Premier()));
}

void RepeteParMot(Parrain &p, nbk::ListeC<Parrain::SensMarque> &sens)
{
    if (p.mots.Taille() > 1 && sens.Taille() == 1)
        while (sens.Taille() < p.mots.Taille())
            sens.Ajoute(Parrain::SensMarque(sens.Premier()));
}

// Merges the related parent j into k.
void FusionneParrainLie(Parrain &k, Parrain const &j0)
{
    Parrain j = j0;
    if (k.langues.Taille() > 1 || j.langues.Taille() > 1 || !Parrain::LanguesEgales(k, j)) {
        RepeteParMot(k, k.langues);
        RepeteParMot(j, j.langues);
        for (auto const &l : j.langues)
            k.langues.Ajoute(l);
    }
    if (k.sens.Taille() > 1 || j.sens.Taille() > 1 || !Parrain::SensEgaux(k, j)) {
        RepeteParMot(k, k.sens);
        RepeteParMot(j, j.sens);
        for (auto const &s : j.sens)
            k.sens.Ajoute(s);
    }
    for (Parrain::MotParrain const &m : j.mots) {
        bool present = false;
        for (Parrain::MotParrain const &n : k.mots)
            present = present || (n.EstMemeMot(m) && n.certitude == m.certitude);
        if (!present)
            k.mots.Ajoute(m);
    }
}

} // namespace

// A null word gives false and leaves liste untouched. For a locution the simplified form is asked
// for, which drops related and intermediate parents.
bool DicoDiacro::DonneEtymologie(InterfaceRovavoImpl *rovavo, MotResultatImpl *mot,
                                 ListeInfoEtymologieUtilisateur &liste)
{
    if (!mot)
        return false;
    bool const simplifiee = mot->EstLocutionDisponiblePourPourLesCombis() || mot->EstLocution();
    return DonneEtymologie(rovavo, mot->NoMot(), liste, simplifiee);
}

// Builds the list of etymologies of a word, one candidate per group, merging each candidate into
// those already kept. The list is then sorted by rank and its ambiguity flags are settled. liste
// is left untouched when the word is excluded or has no group; otherwise it is emptied first. The
// result is true only if an etymology remains.
bool DicoDiacro::DonneEtymologie(InterfaceRovavoImpl *rovavo, int noMot, ListeInfoEtymologieUtilisateur &liste,
                                 bool simplifiee)
{
    if (EstExclu(noMot))
        return false;
    // The fusion groups must have their forms before any word list is fused further down.
    completionFusions([this, rovavo] {
        Flux flux = NouveauFlux();
        CompleteDonneesMotsAFusionner(flux, rovavo);
    });
    Flux flux = NouveauFlux();
    nbk::ListeT<InfoGroupeParrain> groupes;
    if (!TrouveNosGroupesEtymologiques(flux, noMot, nullptr, &groupes))
        return false;
    liste.langue = langue;
    liste.Vide();
    bool premiereFusion = true;
    for (InfoGroupeParrain const &g : groupes) {
        InfoEtymologieUtilisateur n;
        TrouveInfosUtilisateur(flux, g, n);
        bool doublon = false;
        for (InfoEtymologieUtilisateur const &e : liste.liste)
            doublon = doublon || (e.MemesMots(n) && Parrain::ListesEgales(e.parrains, n.parrains) &&
                                  Parrain::ListesEgales(e.parrainsLies, n.parrainsLies));
        if (doublon)
            continue;
        CompleteDonneesUtilisateur(flux, rovavo, n);
        if (simplifiee) {
            n.parrainsLies.Vide();
            n.parrainsIntermediaires.Vide();
        }
        bool abandonne = false;
        uint64_t i = 0;
        // Compares the candidate n with each kept entry e of equal rank. abandonne means that n
        // has been absorbed or dropped and must not be added. Rules R1, R2 and R3 are tried in
        // that order for each entry.
        while (i < liste.liste.Taille() && !abandonne) {
            InfoEtymologieUtilisateur &e = liste.liste[i];
            if (e.rang != n.rang) {
                ++i;
                continue;
            }
            if (e.MemesMots(n) && Parrain::ListesEgales(e.parrains, n.parrains)) { // R1
                // With the same words and parents, the version without related parents wins: a
                // kept entry is removed in favour of n, or n is dropped in favour of e. After the
                // removal the next entry sits at index i, so i must not advance.
                if (n.parrainsLies.EstVide()) {
                    liste.liste.Enleve(i);
                    continue;
                }
                if (e.parrainsLies.EstVide()) {
                    abandonne = true;
                    break;
                }
                // Only single related parents are merged. With more on either side, both entries
                // may stay side by side.
                if (e.parrainsLies.Taille() > 1 || n.parrainsLies.Taille() > 1) {
                    ++i;
                    continue;
                }
                FusionneParrainLie(e.parrainsLies.Premier(), n.parrainsLies.Premier());
                for (Parrain const &p : n.parrainsIntermediaires) {
                    bool present = false;
                    for (Parrain const &q : e.parrainsIntermediaires)
                        present = present || q.EstEgal(p);
                    if (!present)
                        e.parrainsIntermediaires.Ajoute(p);
                }
                abandonne = true;
                break;
            }
            if (e.MemesMots(n) && e.parrains.Taille() == 1 && n.parrains.Taille() == 1) { // R2
                Parrain &p = e.parrains.Premier();
                Parrain const &q = n.parrains.Premier();
                bool qDansP = false;
                if (q.mots.Taille() == 1)
                    for (Parrain::MotParrain const &m : p.mots)
                        qDansP = qDansP || (m.EstMemeMot(q.mots.Premier()) && m.certitude == q.mots.Premier().certitude);
                // Two one-parent etymologies are folded into one parent with several words.
                // Normally both must have fewer than two words. In the simplified case p may keep
                // growing after a first fold, as long as it has fewer words than e has components
                // and does not already hold q's word.
                bool const r2 = q.mots.Taille() < 2 &&
                                (p.mots.Taille() < 2 || (simplifiee && !premiereFusion &&
                                                         p.mots.Taille() < e.mots.Taille() &&
                                                         (q.mots.Taille() != 1 || !qDansP)));
                if (r2) {
                    int const w = n.DonneRangMarque(), x = e.DonneRangMarque();
                    bool const languesDifferent = !Parrain::LanguesEgales(p, q) || simplifiee;
                    bool const sensDifferent = !Parrain::SensEgaux(p, q);
                    // The marked rank fixes the word order: with x = 1 for e and w = 2 for n, the
                    // words of n go after; with x = 2 and w = 1, or equal ranks, its word goes in
                    // front. Languages and senses follow the same side to stay aligned.
                    if ((x == -1 && w > 0) || x < w) {
                        if (languesDifferent)
                            for (auto const &l : q.langues)
                                p.langues.Ajoute(l);
                        if (sensDifferent)
                            for (auto const &s : q.sens)
                                p.sens.Ajoute(s);
                        for (auto const &m : q.mots)
                            p.mots.Ajoute(m);
                    } else {
                        if (languesDifferent && !q.langues.EstVide())
                            p.langues.Insere(0, q.langues.Premier());
                        if (sensDifferent && !q.sens.EstVide())
                            p.sens.Insere(0, q.sens.Premier());
                        if (!q.mots.EstVide())
                            p.mots.Insere(0, q.mots.Premier());
                    }
                    e.parrainsLies.Vide();
                    e.parrainsIntermediaires.Vide();
                    premiereFusion = false;
                    abandonne = true;
                    break;
                }
            }
            // The words agree but the parents can be neither matched nor folded, so e keeps only
            // its words, is marked as not analysable, and n is dropped.
            if (e.MemesMots(n)) { // R3
                e.parrains.Vide();
                e.parrainsLies.Vide();
                e.parrainsIntermediaires.Vide();
                e.analysable = false;
                abandonne = true;
                break;
            }
            ++i;
        }
        if (!abandonne)
            liste.Ajoute(std::move(n));
    }

    // The simplified fold adds a language even when it is the same, so repeats are reduced to one
    // here. Only the language number is compared, not its mark.
    if (simplifiee && liste.Taille() == 1 && liste[0].parrains.Taille() == 1) {
        Parrain &p = liste[0].parrains.Premier();
        bool memes = p.langues.Taille() > 1;
        for (auto const &l : p.langues)
            memes = memes && l.noLangue == p.langues.Premier().noLangue;
        if (memes)
            while (p.langues.Taille() > 1)
                p.langues.EnleveDernier();
    }

    // Stable sort by rank.
    std::vector<InfoEtymologieUtilisateur> tri;
    for (InfoEtymologieUtilisateur &e : liste.liste)
        tri.push_back(std::move(e));
    // Stability keeps etymologies of equal rank in the order in which their groups were found.
    std::stable_sort(tri.begin(), tri.end(),
                     [](InfoEtymologieUtilisateur const &a, InfoEtymologieUtilisateur const &b) { return a.rang < b.rang; });
    liste.Vide();
    for (InfoEtymologieUtilisateur &e : tri)
        liste.Ajoute(std::move(e));

    // Ambiguity pass.
    if (liste.Taille() == 1) {
        // With a single etymology there is nothing to confuse the form with, so the flag set
        // during completion is removed.
        for (MotSimple &m : liste[0].mots)
            m.drapeaux2 &= uint16_t(~MotSimple::kFormeAmbigue);
    } else {
        // d collects the forms that appear in two entries with different categories, and s marks
        // entries already matched by an earlier one. d is not reset between entries, so a form
        // found ambiguous once stays so for the later ones.
        std::vector<nbk::ChaineN> d;
        std::vector<bool> s(liste.Taille(), false);
        for (uint64_t i = 0; i < liste.Taille(); ++i) {
            bool correspond = false;
            InfoEtymologieUtilisateur &ei = liste[i];
            for (uint64_t k = i + 1; k < liste.Taille(); ++k) {
                InfoEtymologieUtilisateur const &ek = liste[k];
                if (ei.drapeaux != ek.drapeaux || ei.mots.Taille() != ek.mots.Taille())
                    continue;
                bool formes = true;
                for (uint64_t j = 0; j < ei.mots.Taille() && formes; ++j)
                    formes = ei.mots[j].forme == ek.mots[j].forme;
                if (!formes)
                    continue;
                correspond = true;
                for (uint64_t j = 0; j < ei.mots.Taille(); ++j)
                    if (ei.mots[j].categorie != ek.mots[j].categorie)
                        d.push_back(ei.mots[j].forme);
                s[k] = true;
            }
            // A matched entry whose word count equals the size of d keeps all its flags. Otherwise
            // only forms listed in d keep theirs. Two entries made of "livre" with different
            // categories put "livre" in d once, and both stay flagged.
            if ((correspond || s[i]) && ei.mots.Taille() == d.size())
                continue;
            for (MotSimple &m : ei.mots)
                if (std::find(d.begin(), d.end(), m.forme) == d.end())
                    m.drapeaux2 &= uint16_t(~MotSimple::kFormeAmbigue);
        }
    }
    return !liste.EstVide();
}

// ---- Groups and descendants ----------------------------------------------------------------

void DicoDiacro::TousLesDescendant(Flux &flux, InterfaceRovavoImpl *rovavo,
                                   nbk::ListeC<std::shared_ptr<EtymologieMot>> &descendants, uint32_t profondeur)
{
    if (profondeur > 64)
        return;
    descendants.EnleveElement([this](std::shared_ptr<EtymologieMot> const &d) { return EstExclu(int(d->noMot)); });
    for (std::shared_ptr<EtymologieMot> &d : descendants) {
        CompleteDonneesMotSimple(flux, rovavo, *d, false);
        for (MotSimple &c : d->composants)
            CompleteDonneesMotSimple(flux, rovavo, c, false);
        for (Parrain &p : d->parrains)
            CompleteDonneesParrain(flux, rovavo, p);
        TousLesDescendant(flux, rovavo, d->descendants, profondeur + 1);
    }
}

void DicoDiacro::CompleteDonneesGroupeEntier(Flux &flux, InterfaceRovavoImpl *rovavo, GroupeEtymologique &groupe)
{
    for (SousGroupeEtymologique &sg : groupe.sousGroupes) {
        for (Parrain &p : sg.parrains)
            CompleteDonneesParrain(flux, rovavo, p);
        for (std::shared_ptr<EtymologieMot> &m : sg.mots) {
            CompleteDonneesMotSimple(flux, rovavo, *m, false);
            TousLesDescendant(flux, rovavo, m->descendants);
        }
    }
}

// Reads every group the word belongs to and completes it in full. New groups are appended and
// groupes is not emptied, so a caller that reuses the list keeps the earlier content. An excluded
// word or a failed search returns false with nothing added.
bool DicoDiacro::DonneGroupesEtymologiques(InterfaceRovavoImpl *rovavo, int noMot,
                                           nbk::ListeC<GroupeEtymologique> &groupes)
{
    if (EstExclu(noMot))
        return false;
    Flux flux = NouveauFlux();
    nbk::ListeT<InfoGroupeParrain> infos;
    if (!TrouveNosGroupesEtymologiques(flux, noMot, nullptr, &infos))
        return false;
    for (InfoGroupeParrain const &g : infos) {
        // The group is added empty and then filled in place through Dernier, which avoids copying
        // a large tree into the list.
        groupes.Ajoute(GroupeEtymologique());
        TrouveGroupePourID(flux, g.noGroupe, groupes.Dernier());
        CompleteDonneesGroupeEntier(flux, rovavo, groupes.Dernier());
    }
    return true;
}

} // namespace diacro
