// The notes of the definitions article: the line that leads to the user's
// alert rule on the word, the homophones of the word and of the typed form,
// and the homophones of each form of the word.

#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

#include <algorithm>
#include <set>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"

using Conv = XMLConvertisseurDefinitionsML;
using Gen = XMLGenerateurDefinitionsImpl;

namespace {

using MotPossede = std::unique_ptr<InterfaceRovavo_MotResultat>;

// Values from the user's rules and the dictionaries go into attributes and
// text of the note's markup: they are escaped so that they stay values.
UniChaine Echappe(UniChaine const &texte)
{
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(texte);
}

UniChaine Echappe(nbk::ChaineN const &texte)
{
    // Goes through the UniChaine overload, so both string types get the same escaping.
    return Echappe(UniChaine(texte));
}

} // namespace

// Translates one of the note messages into the given language. Without a personal context the
// message comes back untranslated, with its italic marks and its %s still in place, so the
// replacements made by the caller work on either result.
UniChaine Conv::Localise(char const *message, char const *contexteMessage, eLangue langue)
{
    ContextePerso const *contexte = DonneContexte();
    if (!contexte)
        return UniChaine(message, UniChaine::kCodageUTF8, -1);
    return static_cast<UniChaine>(Localiser(*contexte, langue, ChaineLocalisable(message, contexteMessage, "LingL")));
}

void Conv::RemplisNotes()
{
    RemplisResumeSynonymes();
    CompleteNotes();
    RemplisNPExplorer();
    // Comes last because it ends by testing the whole kListeNotes list: a note put there by an
    // earlier step then counts towards aComplements too.
    RemplisNotesAlertesPerso();
}

// Adds one note that links to the user's rule on the word. The localised sentence serves as a
// template: its italic pair marks the words that become the link, and %s, in the second sentence,
// the place of the proposed word. A translation has to keep these marks, or the note loses its
// link or its replacement.
void Conv::RemplisNotesAlertesPerso()
{
    MotResultatImpl *mot = _MotResultat();
    std::list<Gen::Note> &notes = generateur->listesNotes[kListeNotes];
    if (mot) {
        std::vector<AlerteMot> alertes = DonneAlertesMot(mot);
        // A word under several rules sends to the first one only.
        if (!alertes.empty()) {
            AlerteMot const &alerte = alertes.front();
            // Format is given the addresses of its strings, so the escaped values are held in
            // named variables that outlive the call.
            UniChaine const idAlerte = Echappe(alerte.idUnique);
            UniChaine const idDico = Echappe(alerte.identDico);
            UniChaine const debut =
                UniChaine().Format(u"<lien_alerte identAlerte=\"%s\" identDico=\"%s\">", &idAlerte, &idDico);
            UniChaine texte;
            if (!alerte.aRemplacement) {
                texte = Localise("Voir la <i>règle personnelle</i> sur ce mot…", "Lien dans la colonne de précisions.",
                                 mot->DonneLangue());
            } else {
                texte = Localise("Une <i>règle personnelle</i> propose de remplacer ce mot par %s.",
                                 "Lien dans la colonne de précisions. '%s' sera remplacé par le mot proposé par la "
                                 "règle.",
                                 mot->DonneLangue());
                UniChaine lien;
                if (InterfaceRovavo_MotResultat const *correction = alerte.correction.get()) {
                    UniChaine const fragment = Echappe(correction->DonneFragmentEncoday(false));
                    UniChaine const idMot = Echappe(correction->DonneClePrimaire(kClePrimaireMot));
                    UniChaine const idFlexion = Echappe(correction->DonneClePrimaire(kClePrimaireFormeFlechie));
                    UniChaine const chaine = Echappe(correction->ChaineMot());
                    lien = UniChaine().Format(
                        u"<mot_alerte fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\">%s</mot_alerte>", &fragment,
                        &idMot, &idFlexion, &chaine);
                } else {
                    // The rule names a replacement the lexicon does not know:
                    // its text is shown without a word link.
                    lien = Echappe(alerte.texteRemplacement);
                }
                // Done before the link's opening mark is inserted: that mark carries the rule's
                // identifiers, and a %s inside one of them could otherwise be taken for the
                // placeholder.
                texte.Remplace(UniChaine(u"%s"), lien);
            }
            // The italic pair turns into the opening and closing of lien_alerte, so in the first
            // sentence the clickable words are "règle personnelle" and the rest stays plain text.
            texte.Remplace(UniChaine(u"<i>"), debut);
            texte.Remplace(UniChaine(u"</i>"), UniChaine(u"</lien_alerte>"));
            notes.push_back({texte, UniChaine()});
        }
    }
    // Tested outside the block on the word, so that notes already in the list raise the flag even
    // when there is no word or no rule.
    if (!notes.empty())
        generateur->aComplements = true;
}

// Gives no rule at all; with this implementation RemplisNotesAlertesPerso adds no note and goes
// straight to its final test.
std::vector<Conv::AlerteMot> Conv::DonneAlertesMot(MotResultatImpl const *)
{
    return {};
}

// Rewrites the list in place, keeping its order, and records the kept words in nosMontres, which
// the caller carries from group to group. With a family of {10} and {20} already shown, the words
// 10, 20, 30, 30 come down to a single 30.
void Conv::FiltreHomophones(nbk::ListeT<DonneesHomophones::Homophone> &homophones, std::set<int32_t> &nosMontres,
                            std::set<UniChaine> &, nbk::ChaineN const &, std::set<int32_t> const &famille, bool)
{
    // By default a homophone of the word's own family, or one already listed in
    // the same note, is left out.
    nbk::ListeT<DonneesHomophones::Homophone> gardes;
    for (DonneesHomophones::Homophone const &h : homophones) {
        if (famille.count(h.noMot) || nosMontres.count(h.noMot))
            continue;
        nosMontres.insert(h.noMot);
        gardes.Ajoute(h);
    }
    homophones = std::move(gardes);
}

// The family holds just the word's own number, which is enough to keep a word from being listed as
// its own homophone. The word must not be null; the callers test it beforehand.
std::set<int32_t> Conv::DonneFamille(MotResultatImpl const *mot)
{
    return {mot->NoMot()};
}

// Adds the homophones that share one phonetic number under the given titles. The word is used
// without a test here, so the caller must have checked that there is one.
void Conv::AjouteGroupeHomophones(DonneesHomophones const &donnees, uint64_t noPhonetique,
                                  Gen::PaireChainesSingPlur const &titres, std::set<int32_t> &nosMontres,
                                  std::set<UniChaine> &textesMontres, std::set<int32_t> const &famille)
{
    MotResultatImpl *mot = _MotResultat();
    nbk::ListeT<DonneesHomophones::Homophone> liste;
    donnees.DonneListeHomophonesPourNoPhonetique(noPhonetique, liste);
    FiltreHomophones(liste, nosMontres, textesMontres, nbk::ChaineN(std::u16string_view(mot->ChaineMot().Texte())), famille, false);
    UniChaine const ou = DonneLangue() == 1 ? UniChaine(u" ou ") : UniChaine(u" or ");
    // Counted after the filter, since the separators depend on how many homophones are left to
    // list.
    uint64_t const n = liste.Taille();
    for (uint64_t i = 0; i < n; ++i) {
        // The separator follows its item. With three homophones they are a comma, then "ou" or
        // "or", then a semicolon; with two, the conjunction and the semicolon; a single one gets
        // the semicolon, which parts it from a following group.
        UniChaine const separateur = i + 1 == n ? UniChaine(u"; ") : i + 2 == n ? ou : UniChaine(u", ");
        AjouteUneNoteHomonyme(liste[i], titres, separateur);
    }
}

// Works in two passes over the same table of phonetic numbers by inflection: first the word
// itself, then the form that was typed if it differs. Both passes share nosMontres, so a homophone
// listed for the word is not repeated for the typed form.
void Conv::RemplisNotesHomonymes()
{
    MotResultatImpl *mot = _MotResultat();
    DonneesHomophones const *donnees = DonneHomophones();
    if (!mot || !donnees || !donnees->PossedeHomophonesPourNoMot(static_cast<uint32_t>(mot->NoMot())))
        return;
    Gen::PaireChainesSingPlur const titres{UniChaine(u"Homophone"), UniChaine(u"Homophones")};
    std::set<int32_t> nosMontres;
    std::set<UniChaine> textesMontres;
    std::set<int32_t> const famille = DonneFamille(mot);
    DonneesHomophones::HomophonesParFlexion parFlexion;
    donnees->DonneListeHomophonesParFlexPourNoMot(static_cast<uint32_t>(mot->NoMot()), parFlexion);
    // The first entry of the table stands for the word itself. The test on emptiness has to come
    // before Premier is called.
    if (!parFlexion.EstVide())
        for (uint64_t const noPhonetique : parFlexion.Premier().second)
            AjouteGroupeHomophones(*donnees, noPhonetique, titres, nosMontres, textesMontres, famille);

    UniChaine const tapee = mot->ChaineMot();
    // The comparison ignores case, so a capital at the start of a sentence does not bring a second
    // group of notes for the same form.
    if (!tapee.Egal(mot->FormeCanonique(), UniChaine::kMalgrayCasse)) {
        bool const francais = DonneLangue() == 1;
        Gen::PaireChainesSingPlur const titresForme{
            UniChaine(francais ? u"Homophone de <i>" : u"Homophone of <i>") + tapee + UniChaine(u"</i>"),
            UniChaine(francais ? u"Homophones de <i>" : u"Homophones of <i>") + tapee + UniChaine(u"</i>")};
        for (uint32_t const descripteur : DonneFlexionsMot(mot)) {
            // A low byte of 0xFF ends the list of descriptors; what follows it is not read.
            if ((descripteur & 0xFF) == 0xFF)
                break;
            // The inflection is in the low byte and its companion value in the third one:
            // 0x00020005 gives 5 and 2, and the entry of the table with the key (5, 2) is used.
            uint8_t const flexion = descripteur & 0xFF;
            uint8_t const second = (descripteur >> 16) & 0xFF;
            for (auto const &entree : parFlexion)
                if (entree.first.first == flexion && entree.first.second == second)
                    for (uint64_t const noPhonetique : entree.second)
                        AjouteGroupeHomophones(*donnees, noPhonetique, titresForme, nosMontres, textesMontres,
                                               famille);
        }
    }
    // Counted once for the word, however many homophones were added.
    ++generateur->nbDifficultes;
}

void Conv::AjouteUneNoteHomonyme(DonneesHomophones::Homophone const &homophone,
                                 Gen::PaireChainesSingPlur const &titres, UniChaine const &separateur)
{
    std::vector<UniChaine> const formes = DonneFormesHomophone(homophone.noMot, homophone.octet1, homophone.octet3);
    // A damaged record can point past the forms of its word: that homophone is
    // left out, the rest of the note stays.
    if (formes.empty() || homophone.position >= formes.size())
        return;
    // The word is owned here and freed on return. If it cannot be created, the item keeps empty
    // identifiers and its form is still shown.
    MotPossede mot(CreeMotResultat(static_cast<unsigned>(homophone.noMot)));
    Gen::ItemHomonyme item;
    if (mot) {
        item.fragment = mot->DonneFragmentEncoday(false);
        item.idMot = mot->DonneClePrimaire(kClePrimaireMot);
        item.idMotFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    }
    item.forme = formes[homophone.position];
    item.separateur = separateur;
    item.separateur2 = separateur;
    item.ponctuation = UniChaine(u".");
    // Items with equal titles gather in one list, in order of arrival, so several phonetic groups
    // can end up in the same note.
    generateur->notesParTitres[titres].push_back(std::move(item));
}

// Fills the homophones of one inflected form, then sorts them and removes repeats. The set of
// words shown is local to the call, so the same homophone can appear under several forms of the
// word.
void Conv::RemplisHomophonesDeMorpho(std::shared_ptr<Gen::Morphologie> morpho)
{
    MotResultatImpl *mot = _MotResultat();
    DonneesHomophones const *donnees = DonneHomophones();
    if (!morpho || !mot || !donnees || !donnees->PossedeHomophonesPourNoMot(static_cast<uint32_t>(mot->NoMot())))
        return;
    std::set<int32_t> nosMontres;
    std::set<UniChaine> textesMontres;
    std::set<int32_t> const famille = DonneFamille(mot);
    DonneesHomophones::HomophonesParFlexion parFlexion;
    donnees->DonneListeHomophonesParFlexPourNoMot(static_cast<uint32_t>(mot->NoMot()), parFlexion);
    for (auto const &entree : parFlexion) {
        // The table numbers its inflections differently from the morphology, hence the conversion
        // before the comparison; the second value is compared as it is.
        if (ConvertisNoFlexion(entree.first.first) != morpho->indicateurA || entree.first.second != morpho->indicateurB)
            continue;
        for (uint64_t const noPhonetique : entree.second) {
            nbk::ListeT<DonneesHomophones::Homophone> liste;
            donnees->DonneListeHomophonesPourNoPhonetique(noPhonetique, liste);
            FiltreHomophones(liste, nosMontres, textesMontres, nbk::ChaineN(std::u16string_view(morpho->forme.Texte())), famille, true);
            for (DonneesHomophones::Homophone const &h : liste) {
                std::vector<UniChaine> const formes = DonneFormesHomophone(h.noMot, h.octet1, h.octet3);
                // The same check as in AjouteUneNoteHomonyme: the position must fall within the
                // forms of the homophone before it is used as an index.
                if (formes.empty() || h.position >= formes.size())
                    continue;
                Gen::HomophoneMorpho entreeMorpho;
                entreeMorpho.motHomophone = formes[h.position];
                entreeMorpho.regionHomophone = DonneEtiquetteHomophone(h.octet3);
                entreeMorpho.idMotHomophone = noPhonetique;
                morpho->homophones.Ajoute(std::move(entreeMorpho));
            }
        }
    }
    // Starts from the whole list of the form, so homophones that were there before the call are
    // sorted and compared along with the new ones.
    std::vector<Gen::HomophoneMorpho> tries(morpho->homophones.begin(), morpho->homophones.end());
    // By form; equal forms by label and number, so that repeats end up side by side.
    std::sort(tries.begin(), tries.end(), [](auto const &a, auto const &b) {
        if (a.motHomophone != b.motHomophone)
            return a.motHomophone < b.motHomophone;
        if (a.regionHomophone != b.regionHomophone)
            return a.regionHomophone < b.regionHomophone;
        return a.idMotHomophone < b.idMotHomophone;
    });
    tries.erase(std::unique(tries.begin(), tries.end()), tries.end());
    // The sorted vector now holds everything that is to stay, so the list is emptied first; adding
    // to the old one would double its content.
    morpho->homophones = nbk::ListeT<Gen::HomophoneMorpho>();
    for (auto &h : tries)
        morpho->homophones.Ajoute(std::move(h));
}
