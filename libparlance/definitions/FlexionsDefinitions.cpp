// The inflections in the column of precisions: one "morpho" element per group
// of consecutive forms of one kind, with the kind's labels, the text before
// the forms, the marks, and one "valeur" per form with its coloured letters,
// the highlight of the looked-up form and its pronunciations in both
// notations, with and without syllables; then the notes on the inflections.
// The language module's generator chooses the forms (GenereXMLListeMorphoLangue).

#include <memory>
#include <set>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// The invisible separator stands for a label that repeats the one above.
constexpr char16_t kSeparateurInvisible[] = u"&#x2063;";
constexpr char16_t kEspaceInsecable[] = u"&#160;";

bool AudioDesactive(ContextePerso const *contexte)
{
    return contexte && contexte->DonnePrefs().DesactiverAudioDico();
}

} // namespace

Impl::ListeMorphos const &Impl::ListeMorphosEcrites()
{
    return morphologie.PreteListeTemporaire(false);
}

// Two forms share a "morpho" element only when type, prefix and marks all agree. A form without a
// descriptor counts as having an empty prefix, so it can join one whose descriptor has no prefix.
// The label plays no part here; GenereXMLMorpho compares it separately.
bool Impl::EstMemeGroupe(Morphologie const &a, Morphologie const &b)
{
    UniChaine const vide;
    UniChaine const &prefixeA = a.descripteur ? a.descripteur->chainePrefixale : vide;
    UniChaine const &prefixeB = b.descripteur ? b.descripteur->chainePrefixale : vide;
    return a.NoType() == b.NoType() && prefixeA == prefixeB && Morphologie::MarquesEgales(a.marquesMorpho, b.marquesMorpho);
}

// Several forms are always worth a list. A lone form is written only if it tells more than the
// headword: another spelling, a pronunciation, or one of the two display flags. A single form
// equal to Graphie(), without phonetisations and with both flags false, gives false, and
// GenereXMLFlexions writes no "listemorpho".
bool Impl::ADesMorphos()
{
    if (morphologie.morphos.EstVide())
        return false;
    ListeMorphos const &liste = ListeMorphosEcrites();
    if (liste.Taille() > 1)
        return true;
    Morphologie const &m = *liste.Premier();
    return !(m.forme == PreteMotHomographe().Graphie() && m.phonetisations.EstVide() && !afficheMorphoUnique &&
             !afficheFlexionSansPhonetique);
}

int32_t Impl::DonneNbDeMorphos()
{
    return static_cast<int32_t>(ListeMorphosEcrites().Taille());
}

void Impl::GenereXMLUneRemarque(Note const &note, bool styleDifficulte)
{
    UniChaine sortie;
    PreteXML() += UniChaine(u"<remarque>");
    SurligneVedetteExterieurDefOuLoc(ReecritTexteRemarque(note.texte, styleDifficulte), sortie);
    PreteXML() += sortie;
    if (!note.formeLongue.EstVide()) {
        sortie = UniChaine();
        SurligneVedetteExterieurDefOuLoc(UniChaine(u"<etiquette_courte>") + note.formeLongue +
                                             UniChaine(u"</etiquette_courte>"),
                                         sortie);
        PreteXML() += sortie;
    }
    PreteXML() += UniChaine(u"</remarque>\n");
}

// The two blocks are independent: an article whose forms are not worth listing still gets its
// inflection notes.
void Impl::GenereXMLFlexions()
{
    if (ADesMorphos()) {
        PreteXML() += UniChaine(u"<listemorpho>");
        GenereXMLListeMorphoLangue();
        PreteXML() += UniChaine(u"</listemorpho>\n");
    }
    std::list<Note> const &notes = listesNotes[kNotesFlexion];
    if (!notes.empty()) {
        PreteXML() += UniChaine(u"<notesflexion>");
        for (Note const &note : notes)
            GenereXMLUneRemarque(note, true);
        PreteXML() += UniChaine(u"</notesflexion>\n");
    }
}

// The counter, not i, decides where a group starts. GenereXMLMorpho moves it to the last form it
// wrote, the increment moves it to the next group, and i then catches up. With groups of three and
// two forms, the counter goes from 0 to 2 then 3, i = 1 and 2 are skipped, and the second group
// starts at i = 3 and leaves the counter at 5.
void Impl::GenereXMLMorphos()
{
    morphologie.VideListeTemporaire();
    uint64_t const nb = ListeMorphosEcrites().Taille();
    uint32_t compteur = 0;
    for (uint64_t i = 0; i < nb; ++i) {
        if (i != compteur)
            continue;
        GenereXMLMorpho(&compteur, morphologie.listeTemporaire[i]->AfficheMorphoDansApercu());
        ++compteur;
    }
}

// On entry *compteur is the position of the group's first form; on return it is that of its last
// one, still to be incremented by the caller. The labels, prefix and marks come from the first
// form alone, which stands for the group because EstMemeGroupe requires the same type, prefix and
// marks.
void Impl::GenereXMLMorpho(uint32_t *compteur, bool dansApercu)
{
    // A copy, whose shared pointers keep m and precedente alive whatever happens to the temporary
    // list while the values are written.
    ListeMorphos const liste = ListeMorphosEcrites();
    Morphologie const &m = *liste[*compteur];
    Morphologie const *precedente = *compteur > 0 ? liste[*compteur - 1].get() : nullptr;
    DescripteurMorpho const vide;
    DescripteurMorpho const &type = m.descripteur ? *m.descripteur : vide;

    UniChaine const id = EchappeTexteExterne(type.identifiant);
    PreteXML() += UniChaine().Format(u"<morpho id=\"%s\" estOKApercu=\"%d\">", &id, dansApercu ? 1 : 0);

    // Once the list has a prefix somewhere, each group writes the element, with a lone
    // non-breaking space when it has nothing to show.
    if (MorphologieGlobal::ContientUneChainePrefixale(liste)) {
        if (type.chainePrefixale.EstVide() || (precedente && EstMemeGroupe(*precedente, m))) {
            PreteXML() += UniChaine(u"<ch_prefixal_morpho>") + UniChaine(kEspaceInsecable) +
                          UniChaine(u"</ch_prefixal_morpho>");
        } else {
            PreteXML() += UniChaine().Format(u"<ch_prefixal_morpho force_affichage=\"%d\">",
                                             static_cast<int>(type.forceAffichage));
            UniChaine prefixe = EchappeChaineBrute(type.chainePrefixale, true, false, false);
            // The last character is read in the raw prefix, as the escaped text could end with a
            // reference. back() needs a non-empty string, which the test above ensures. A final
            // space is replaced by the non-breaking one, as in "que "; a final letter gets one
            // added, as in "je"; a final apostrophe, as in "j'", gets nothing and the form follows
            // at once.
            char16_t const dernier = type.chainePrefixale.Texte().back();
            if (UniCaractere::EstEspace(dernier)) {
                prefixe = UniChaine(prefixe.Texte().substr(0, prefixe.Texte().size() - 1));
                prefixe += UniChaine(kEspaceInsecable);
            } else if (UniCaractere::EstLettre(dernier)) {
                prefixe += UniChaine(kEspaceInsecable);
            }
            PreteXML() += prefixe + UniChaine(u"</ch_prefixal_morpho>");
        }
    }

    // The labels are spelled out for the first form and whenever the type or the label differs
    // from the form just before. A change of marks alone also opens a new group, but it repeats
    // the labels in French only; in another language the group gets the invisible separator.
    bool const libelles = precedente == nullptr || precedente->NoType() != m.NoType() ||
                          (precedente->descripteur ? precedente->descripteur->etiquette : UniChaine()) !=
                              type.etiquette ||
                          (PreteMotHomographe().DonneLangue() == eLangue::Francais &&
                           !Morphologie::MarquesEgales(precedente->marquesMorpho, m.marquesMorpho));
    auto etiquette = [&](char16_t const *ouvrante, UniChaine const &texte, char16_t const *fermante) {
        UniChaine sortie;
        SurligneVedetteExterieurDefOuLoc(libelles ? texte : UniChaine(kSeparateurInvisible), sortie);
        PreteXML() += UniChaine(ouvrante) + sortie + UniChaine(fermante);
    };
    etiquette(u"<etiquette>", type.etiquette, u"</etiquette>\n");
    etiquette(u"<etiquette_simple>", type.etiquetteSimple, u"</etiquette_simple>\n");
    if (liste.Taille() > 1)
        etiquette(u"<etiquette_longue>", type.etiquetteLongue, u"</etiquette_longue>\n");

    if (!m.marquesMorpho.empty()) {
        Marques marques;
        ConvertitMarquesMorpho(m.marquesMorpho, marques);
        GenereXMLLstMarque(marques, PreteMotHomographe().DonneLangue(), m.nbMaxMarques);
    }
    PreteXML() += UniChaine(u"<liste_valeur>");
    GenereXMLMorphoListeMorphoValeur(compteur);
    PreteXML() += UniChaine(u"</liste_valeur>\n</morpho>\n");
}

void Impl::GenereXMLMorphoListeMorphoValeur(uint32_t *compteur)
{
    ListeMorphos const liste = ListeMorphosEcrites();
    std::shared_ptr<Morphologie> const premiere = liste[*compteur];
    GenereXMLMorphoMorphoValeur(compteur);
    // Looks one form ahead and moves only if that form belongs to the group, so *compteur never
    // goes past the last form written. The comparison is with the first form, whose marks and
    // prefix were written for the group.
    while (*compteur + 1 < liste.Taille() && EstMemeGroupe(*liste[*compteur + 1], *premiere)) {
        ++*compteur;
        GenereXMLMorphoMorphoValeur(compteur);
    }
}

void Impl::GenereXMLMorphoMorphoValeur(uint32_t *compteur)
{
    ListeMorphos const liste = ListeMorphosEcrites();
    std::shared_ptr<Morphologie> const morpho = liste[*compteur];
    Morphologie const &m = *morpho;
    bool const colonneLocution = typeColonne == tcpLocutionAugmentee || typeColonne == tcpLocutionAugmenteeDecouvertes;

    PreteXML() += UniChaine().Format(u"<valeur frequence=\"%d\" estRO=\"%d\">",
                                     static_cast<int>(colonneLocution ? m.frequenceForme : -1),
                                     static_cast<int>(m.estRO));
    // The coloured runs of letters go into "hl"; a space elsewhere becomes an
    // element of its own so that the sheet can break the line there.
    // A form whose markup does not nest well is written as text (a personal
    // dictionary's form always is, when the whole is escaped below).
    bool const balisage = estDicoPerso || BalisageConserve(m.forme);
    std::u16string const &f = m.forme.Texte();
    // Only angle brackets are escaped here. For a personal dictionary balisage is true and they
    // pass untouched, otherwise EchappeTexteExterne would escape the result a second time.
    auto caractere = [&](char16_t c, std::u16string &t) {
        if (!balisage && c == u'<')
            t += u"&lt;";
        else if (!balisage && c == u'>')
            t += u"&gt;";
        else
            t += c;
    };
    std::u16string t;
    // Positions are indices in the raw UTF-16 text, markup included. For "mangeons" with positions
    // 5, 6 and 7, k copies "mange", then one run from 5 to 8 puts "ons" in a single "hl" element.
    // Each run covers at least position k, so k always advances.
    for (std::size_t k = 0; k < f.size();) {
        if (m.positionsColoriage.Contient(static_cast<uint32_t>(k))) {
            std::size_t fin = k;
            t += u"<hl>";
            for (; fin < f.size() && m.positionsColoriage.Contient(static_cast<uint32_t>(fin)); ++fin)
                caractere(f[fin], t);
            t += u"</hl>";
            k = fin;
            continue;
        }
        if (!m.positionsColoriage.EstVide() && UniCaractere::EstEspace(f[k]))
            t += u"<espace/>";
        else
            caractere(f[k], t);
        ++k;
    }
    UniChaine const texte(t);
    PreteXML() += UniChaine(u"<chaine_flexion>");
    if (m.estCourante)
        GenereDebutSurlignay();
    // A personal dictionary's form is the user's text, never coloured: every
    // "&" and "<" of it is a character (a reference such as "&#1;" kept as it
    // stands would not even be XML).
    PreteXML() += estDicoPerso ? EchappeTexteExterne(texte) : EchappeChaineBrute(texte, false, false, true);
    if (m.estCourante)
        GenereFinSurlignay();
    PreteXML() += UniChaine(u"</chaine_flexion>");
    if (!m.variantesFlexionRegion.EstVide())
        PreteXML() += UniChaine().Format(u"<bulle_flexion_var_region type_flexion=\"%d\"/>", static_cast<int>(m.NoType()));

    // Must come before the test on phonetisations: m refers to the same object as morpho, so the
    // lines below read the pronunciations as this call leaves them. The bubble for a missing
    // pronunciation is kept to the first form of the whole list, not of each group.
    PreparePhonetiqueMorpho(morpho);
    if (!m.phonetisations.EstVide())
        GenereXMLPrononciationsMorpho(m, liste, *compteur);
    else if (*compteur == 0 && afficheFlexionSansPhonetique)
        PreteXML() += UniChaine(u"<bulle_flexion_sans_phonetique/>");
    PreteXML() += UniChaine(u"</valeur>\n");
}

void Impl::GenereXMLPrononciationsMorpho(Morphologie const &m, ListeMorphos const &liste, uint32_t indice)
{
    ContextePerso const *contexte = DonneContextePerso();
    bool const sansAudio = AudioDesactive(contexte);
    bool const colonneLocution = typeColonne == tcpLocutionAugmentee || typeColonne == tcpLocutionAugmenteeDecouvertes;
    PreteXML() += UniChaine().Format(
        u"<liste_prononciations afficher_phonetique=\"%d\" idx_morpho=\"%d\" estOKApercu=\"%d\">",
        m.AffichePhonetique(liste, indice) ? 1 : 0, static_cast<int>(m.numero),
        m.AffichePhonetiqueDansApercu(indice) ? 1 : 0);

    // Stays null without the phonetic utility or a context; each pronunciation is then skipped
    // below and the list element is left empty.
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    if (utilitairePhonetique && contexte)
        utilitairePhonetique->CreeConvertisseur(convertisseur, *contexte);
    std::set<UniChaine> vues;
    int k = 0;
    for (PhonetisationFlexion const &p : m.phonetisations) {
        // A phonetic text already met is dropped, even under another region: the first one wins.
        if (!vues.insert(p.phonetique).second)
            continue;
        if (!convertisseur || p.phonetiquesSyllabees.EstVide())
            continue;
        nbk::ChaineN const syllabee(p.phonetiquesSyllabees.Premier().Texte());
        nbk::ChaineN const entiere(p.phonetique.Texte());
        // The order matters to the loop that writes them: 0 and 1 are the syllabified text in the
        // house and API notations, 2 and 3 the whole text in the same two.
        UniChaine transcriptions[4] = {UniChaine(convertisseur->ConvertitMaison(syllabee)),
                                       UniChaine(convertisseur->ConvertitAPI(syllabee)),
                                       UniChaine(convertisseur->ConvertitMaison(entiere)),
                                       UniChaine(convertisseur->ConvertitAPI(entiere))};
        bool convertie = true;
        for (UniChaine &t : transcriptions) {
            // Tested before the brackets are added, after which no text would be empty. One
            // missing transcription drops the pronunciation altogether, and k does not move, so
            // the written idx_phon values run 0, 1, 2 without a gap.
            if (t.EstVide())
                convertie = false;
            t = UniChaine(u"[") + t + UniChaine(u"]");
        }
        if (!convertie)
            continue;
        UniChaine const region = EchappeTexteExterne(p.codeRegion);
        if (!sansAudio && !p.nomFichierAudio.EstVide()) {
            UniChaine const fichier = EchappeTexteExterne(p.nomFichierAudio);
            PreteXML() += UniChaine().Format(
                u"<transcriptions_prononciation region=\"%s\" idx_phon=\"%d\" nom_fichier_audio=\"%s.mp3\">",
                &region, k, &fichier);
        } else {
            PreteXML() += UniChaine().Format(u"<transcriptions_prononciation region=\"%s\" idx_phon=\"%d\">",
                                             &region, k);
        }
        // House notation first: maison = 1 takes transcriptions 0 and 2, maison = 0 takes 1 and 3.
        for (int maison = 1; maison >= 0; --maison) {
            UniChaine const &avec = transcriptions[maison ? 0 : 1];
            UniChaine const &sans = transcriptions[maison ? 2 : 3];
            PreteXML() += UniChaine().Format(u"<transcription est_maison=\"%d\">", maison);
            PreteXML() += UniChaine(u"<decoupage_syll avec_decoupage=\"1\">") + avec + UniChaine(u"</decoupage_syll>");
            PreteXML() += UniChaine(u"<decoupage_syll avec_decoupage=\"0\">") + sans + UniChaine(u"</decoupage_syll>");
            PreteXML() += UniChaine(u"</transcription>");
        }
        PreteXML() += UniChaine(u"</transcriptions_prononciation>");
        ++k;
    }
    PreteXML() += UniChaine(u"</liste_prononciations>");

    if (!colonneLocution) {
        // A regional difference takes precedence. A difference within one region goes inside a
        // "decoupage_syll" element, which ties its bubble to the display with syllables.
        if (m.aVariantesRegionales)
            PreteXML() += UniChaine().Format(u"<bulle_var_phon idx_morpho=\"%d\"/>", static_cast<int>(m.numero));
        else if (m.aVariantesDansRegion)
            PreteXML() += UniChaine().Format(
                u"<decoupage_syll avec_decoupage=\"1\"><bulle_var_phon idx_morpho=\"%d\"/></decoupage_syll>",
                static_cast<int>(m.numero));
        if (!sansAudio)
            PreteXML() += UniChaine().Format(u"<bulle_prononciation idx_morpho=\"%d\"/>", static_cast<int>(m.numero));
    }
}
