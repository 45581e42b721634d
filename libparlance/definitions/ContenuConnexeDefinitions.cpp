// The related content a shown definitions page asks for through its links:
// the bubbles of the pronunciations in the other regions and of the phonetic
// variants, the augmented column of precisions and a translation's examples.
// Every link parameter is checked before use: a page's link is outside input.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"

using Impl = XMLGenerateurDefinitionsImpl;

namespace {

// A form's number from a link: digits only, within the int range; -1 for
// anything else, which names no form.
int NombreDeLien(UniChaine const &valeur)
{
    std::u16string const &t = valeur.Texte();
    // Ten digits is the longest length an int range value can need, and it keeps the sum below far
    // inside int64_t, so the range test at the end sees the true number. An empty value is refused
    // here; otherwise the loop would not run and it would read as 0.
    if (t.empty() || t.size() > 10)
        return -1;
    int64_t n = 0;
    for (char16_t c : t) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    // The comparison is made in 64 bits, before the cast: "2147483647" comes back as itself, while
    // "2147483648" gives -1 instead of wrapping to another number.
    return n > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int>(n);
}

} // namespace

// The name is returned unescaped; DonneXMLPrononciations escapes it before placing it in an
// attribute.
UniChaine Impl::DonneLieuRegion(dicophono::RegionPhonetique const &region) const
{
    return UniChaine(region.PreteChaineLongue());
}

UniChaine Impl::DonneXMLVarianteFlexionnelle(int, bool)
{
    PreteXML().Vide();
    return PreteXML();
}

// Copies every region that differs from the neutral one. Without the phonetic tool the list is
// empty, so the bubbles write no regional entry. The order matters to DonneXMLVariantePhonetique,
// which may stop after the first region.
std::vector<dicophono::RegionPhonetique> Impl::DonneAutresRegions() const
{
    std::vector<dicophono::RegionPhonetique> regions;
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitairePhonetique == nullptr)
        return regions;
    dicophono::RegionPhonetique const &defaut = utilitairePhonetique->DonneRegionNeutre();
    for (uint64_t i = 0; i < utilitairePhonetique->DonneNbRegions(); ++i) {
        dicophono::RegionPhonetique const &r = utilitairePhonetique->DonneRegion(i);
        if (!(r == defaut))
            regions.push_back(r);
    }
    // The regions stay in the tool's own order unless the context asks for descending order; a
    // null context is tested first and leaves them as they are. Swapping the operands in the
    // comparison gives the descending sort from operator< alone.
    if (contexte && utilitairePhonetique->ListeRegionsEnOrdreDecroissant(*contexte))
        std::sort(regions.begin(), regions.end(), [](auto const &a, auto const &b) { return b < a; });
    return regions;
}

// Converts a transcription symbol by symbol into the API or house notation and wraps the coloured
// phonemes in hl tags. When the tool, the context or the converter is absent, the transcription
// comes back as received, with no conversion and no marks.
UniChaine Impl::SurlignePhonemesPourPrononciation(PhonetisationFlexion const &entree, UniChaine const &transcription,
                                                  bool toutesPositions, bool api,
                                                  dicophono::RegionPhonetique const &) const
{
    ContextePerso const *contexte = DonneContextePerso();
    if (utilitairePhonetique == nullptr || contexte == nullptr)
        return transcription;
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    utilitairePhonetique->CreeConvertisseur(convertisseur, *contexte);
    if (!convertisseur)
        return transcription;
    nbk::ChaineN const texte(transcription.Texte());
    std::shared_ptr<dicophono::ContexteTraduction> lecture;
    utilitairePhonetique->CreeContexteTraduction(lecture, *contexte, texte);
    // The loop needs a reading context to follow its position, so a plain one over the same text
    // stands in when the tool creates none.
    if (!lecture)
        lecture = std::make_shared<dicophono::ContexteTraduction>(texte);
    // Colourings are filed by transcription, then by character position in it. The result is null
    // when this transcription has none, and the text is then written without marks.
    auto const *coloriees = entree.coloriages.DonneValeur(transcription);
    UniChaine resultat;
    std::u16string const &t = transcription.Texte();
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The converter shares the reading context and may advance it when one symbol takes
        // several characters. If converting character 2 leaves the position at 3, the step below
        // moves it to 4, so character 3 is skipped here and conversion resumes at 4.
        if (lecture->DonnePosition() != i)
            continue;
        UniChaine const symbole(api ? convertisseur->ConvertitCaractereAPI(t[i], lecture)
                                    : convertisseur->ConvertitCaractereMaison(t[i], lecture));
        lecture->MetsPosition(lecture->DonnePosition() + 1);
        // Only the symbol is escaped, before the hl tags are added around it; escaping the
        // assembled result would turn those tags into visible text.
        UniChaine const echappe = EchappeTexteExterne(symbole);
        // The lookup uses the index in the source transcription, not in the output, whose length
        // changes with conversion and escaping. For a symbol that takes several characters, the
        // colouring of its first character decides.
        ColoriagePhoneme const *coloriage = coloriees ? coloriees->DonneValeur(i) : nullptr;
        // With toutesPositions, having a colouring entry is enough to be marked; without it, the
        // entry must also have estColorie set.
        if (coloriage && (toutesPositions || coloriage->estColorie))
            resultat += UniChaine(u"<hl>") + echappe + UniChaine(u"</hl>");
        else
            resultat += echappe;
    }
    return resultat;
}

// Writes one pronunciation with its audio file name. The caller owns the set of transcriptions
// already written and passes the same one for a whole list.
void Impl::GenereXMLPhonetiquePourPhylactere(PhonetisationFlexion const &entree, UniChaine const &transcription,
                                             std::set<UniChaine> &ecrites, UniChaine const &dossier,
                                             dicophono::RegionPhonetique const &region, bool api)
{
    // insert reports false for a transcription already present, so two entries that sound the same
    // give one line, and it is the first entry's audio file that is kept.
    if (!ecrites.insert(transcription).second)
        return;
    // The path is escaped as a whole because it goes into an attribute: folder "a" and file name
    // "b" give "a/b.mp3".
    UniChaine const fichier = EchappeTexteExterne(dossier + UniChaine(u"/") + entree.nomFichierAudio + UniChaine(u".mp3"));
    PreteXML() += UniChaine().Format(u"<phonetique avec_lien_vers_phonetique=\"0\" nomFichierAudio=\"%s\">", &fichier);
    PreteXML() += UniChaine().Format(u"<prononciation_chaine><phon phon_maison=\"%d\">", api ? 0 : 1);
    PreteXML() += SurlignePhonemesPourPrononciation(entree, transcription, true, api, region);
    PreteXML() += UniChaine(u"</phon></prononciation_chaine></phonetique>");
}

// Writes the pronunciations of one region. With toutes, each entry contributes all its syllabified
// transcriptions; otherwise it contributes its single plain one. The list element is written even
// when there are no entries.
void Impl::GenereXMLListePhonetiquesPourPhylactere(nbk::ListeT<PhonetisationFlexion> const &liste,
                                                   dicophono::RegionPhonetique const &region, bool toutes)
{
    ContextePerso const *contexte = DonneContextePerso();
    // Without a context there are no preferences to read, and the house notation is announced.
    bool const api = contexte && dicophono::UtiliseAlhabetAPI(contexte->DonnePrefs());
    UniChaine const dossier(region.PreteIdentificateur());
    PreteXML() += UniChaine(u"<liste_phonetique>");
    // The set is new for each call, so duplicates are dropped within a region only: two regions
    // that share a pronunciation each show it.
    std::set<UniChaine> ecrites;
    for (PhonetisationFlexion const &entree : liste) {
        if (toutes) {
            for (UniChaine const &syllabee : entree.phonetiquesSyllabees)
                GenereXMLPhonetiquePourPhylactere(entree, syllabee, ecrites, dossier, region, api);
        } else {
            GenereXMLPhonetiquePourPhylactere(entree, entree.phonetique, ecrites, dossier, region, api);
        }
    }
    PreteXML() += UniChaine(u"</liste_phonetique>");
}

namespace {

// The first form of that number, and for the variants bubble only one that
// has variants.
std::shared_ptr<Impl::Morphologie> MorphoDeNumero(Impl::MorphologieGlobal const &globale, int numero, bool variantes)
{
    // Refusing negatives first keeps the -1 of an unreadable link number from ever matching a
    // form, whatever number that form carries.
    if (numero < 0)
        return nullptr;
    for (auto const &m : globale.morphos)
        if (m && m->numero == numero && (!variantes || m->aVariantesRegionales || m->aVariantesDansRegion))
            return m;
    return nullptr;
}

} // namespace

// Builds the bubble of the other regions' pronunciations. The opening and closing calls must both
// follow ajax, and they run even when no form has the number, so the reply is then a well-formed
// frame with empty content.
UniChaine Impl::DonneXMLPrononciations(int indexMorpho, bool ajax)
{
    PreteXML().Vide();
    ajax ? GenereXMLDebutChargementAjax(tcPrononciations) : GenereXMLDebutContenant(tcPrononciations);
    PreteXML() += UniChaine(u"<desactive_surveillance_clic_mot/><contenu_prononciations>");
    if (std::shared_ptr<Morphologie> const m = MorphoDeNumero(morphologie, indexMorpho, false)) {
        UniChaine const forme = EchappeTexteExterne(m->forme);
        PreteXML() += UniChaine().Format(u"<variantes_prononciation forme=\"%s\">", &forme);
        for (dicophono::RegionPhonetique const &region : DonneAutresRegions()) {
            UniChaine const lieu = EchappeTexteExterne(DonneLieuRegion(region));
            PreteXML() += UniChaine().Format(u"<variante lieu=\"%s\">", &lieu);
            GenereXMLListePhonetiquesPourPhylactere(m->variantesRegionales.DonnePhonetisations(region), region, false);
            PreteXML() += UniChaine(u"</variante>");
        }
        PreteXML() += UniChaine(u"</variantes_prononciation>");
        if (m->aVariantesRegionales)
            GenereXMLLegendePhonemePourVariante(*m, false, false);
    }
    PreteXML() += UniChaine(u"</contenu_prononciations>");
    ajax ? GenereXMLFinChargementAjax() : GenereXMLFinContenant();
    return PreteXML();
}

// Builds the phonetic variants bubble. Unlike the pronunciations bubble, it accepts only a form
// with variants, and it can show them cut into syllables; for any other number only the frame and
// the foot of the page are written.
UniChaine Impl::DonneXMLVariantePhonetique(int indexMorpho, bool ajax)
{
    PreteXML().Vide();
    ajax ? GenereXMLDebutChargementAjax(tcVariantesPhonetiques) : GenereXMLDebutContenant(tcVariantesPhonetiques);
    GenereXMLEtatAfficheDecoupageSyll();
    PreteXML() += UniChaine(u"<desactive_surveillance_clic_mot/><contenu_variantes_phonetiques>");
    if (std::shared_ptr<Morphologie> const m = MorphoDeNumero(morphologie, indexMorpho, true)) {
        ContextePerso const *contexte = DonneContextePerso();
        bool const syllabes = contexte && contexte->DonnePrefs().AfficheDecoupageSyll();
        UniChaine const exemple = EchappeTexteExterne(m->variantesRegionales.texteExemple);
        // The leading entry has an empty place name and carries the example text instead of
        // pronunciations.
        PreteXML() += UniChaine(u"<variantes_phonetiques><variantes><variante lieu=\"\"><liste_exemple_morpho>") +
                      exemple + UniChaine(u"</liste_exemple_morpho></variante>");
        for (dicophono::RegionPhonetique const &region : DonneAutresRegions()) {
            if (m->aVariantesRegionales) {
                UniChaine const lieu = EchappeTexteExterne(UniChaine(region.PreteChaineLongue()));
                PreteXML() += UniChaine().Format(u"<variante lieu=\"%s\">", &lieu);
            } else {
                PreteXML() += UniChaine(u"<variante>");
            }
            PreteXML() += UniChaine().Format(u"<decoupage_syll avec_decoupage=\"%d\">", syllabes ? 1 : 0);
            // The syllable preference doubles as the choice of transcriptions: when it is on, all
            // the syllabified ones of each entry are listed, otherwise the plain one.
            GenereXMLListePhonetiquesPourPhylactere(m->variantesRegionales.DonnePhonetisations(region), region,
                                                    syllabes);
            PreteXML() += UniChaine(u"</decoupage_syll></variante>");
            // Without regional variants one unnamed entry is enough. With three other regions, a
            // form that has regional variants gets three named entries, while one that varies only
            // within the region gets a single entry, taken from the first region of the list.
            if (!m->aVariantesRegionales)
                break;
        }
        PreteXML() += UniChaine(u"</variantes></variantes_phonetiques>");
        if (syllabes || m->aVariantesRegionales) {
            PreteXML() += UniChaine().Format(u"<decoupage_syll avec_decoupage=\"%d\">", syllabes ? 1 : 0);
            GenereXMLLegendePhonemePourVariante(*m, true, syllabes);
            PreteXML() += UniChaine(u"</decoupage_syll>");
        }
    }
    PreteXML() += UniChaine(u"</contenu_variantes_phonetiques>");
    GenereXMLBasDePage(true);
    ajax ? GenereXMLFinChargementAjax() : GenereXMLFinContenant();
    return PreteXML();
}

// Each step appends to the same buffer, so the calls must stay in document order: container,
// context and display states, then the column, the foot and the closing. decouverte only selects
// which kind of column is written.
UniChaine Impl::DonneXMLColonnePrecisionsAugmentee(bool decouverte)
{
    PreteXML().Vide();
    GenereXMLDebutContenant(tcColonnePrecisionsAugmentee);
    GenereXMLContexte();
    GenereXMLEtatTranscriptionsPhonetiques();
    GenereXMLEtatChoixPrononciation();
    GenereXMLEtatAfficheDecoupageSyll();
    GenereXMLContenuColonnePrecisions(decouverte ? tcpColonneAugmenteeDecouvertes : tcpColonneAugmentee);
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

namespace {

// The numbers of a list of a link ("3,7"): empty pieces are skipped (a
// trailing comma would otherwise name number 0), and a piece that is no
// number names nothing.
std::vector<int> NombresDeListe(UniChaine const &liste)
{
    std::vector<int> nombres;
    std::u16string const &t = liste.Texte();
    std::size_t debut = 0;
    // The bound includes t.size() so that a list ending in a comma finishes normally: for "3," the
    // second turn starts at 2, finds an empty piece and sets debut to 3, which ends the loop.
    // "3,x,7" gives 3 and 7; order and repeats are kept.
    while (debut <= t.size()) {
        std::size_t fin = t.find(u',', debut);
        if (fin == std::u16string::npos)
            fin = t.size();
        if (fin > debut) {
            int const n = NombreDeLien(UniChaine(t.substr(debut, fin - debut)));
            if (n >= 0)
                nombres.push_back(n);
        }
        debut = fin + 1;
    }
    return nombres;
}

} // namespace

// Shows the article with the listed senses highlighted, or its locutions when the fragment
// designates one. The option cleared here stays cleared on this generator after the call.
UniChaine Impl::DonneXMLDefinitionSens(UniChaine const &fragment, UniChaine const &sens)
{
    optionsDefinition &= ~kOptionDocumentComplet;
    // Being a set, it merges repeats: "7,7" asks for a single highlight.
    std::set<PositionSurlignementDef> positions;
    for (int n : NombresDeListe(sens))
        positions.insert({3, -1, n, false});
    MetsPositionsASurligner(positions);
    PreteXML().Vide();
    typeContenuCourant = tcDefinitionSens;
    GenereXMLDebutContenant(tcDefinitionSens);
    GenereXMLEtatChoixPrononciation();
    GenereXMLEtatsLangue();
    // The fragment is handed over before noVarSynASurligner is tested, since that test decides
    // between locutions and definitions.
    MetsLocutionASurlignerAvecFragmentEncoday(fragment);
    if (noVarSynASurligner != 0) {
        seulementLocutionASurligner = true;
        if (ContientMaLocASurligner(locutions)) {
            GenereOuvrageLocutions();
        }
        GenereXMLSections(true);
    } else if (DonneNbDef(false) != 0 || DonneNbDefLocEtProv() <= 0) {
        GenereOuvrageDefinitions();
    }
    GenereXMLFinContenant();
    return PreteXML();
}

// Highlights words, definitions and a locution together. The words need the lexical interface; the
// definitions and the fragment do not.
UniChaine Impl::DonneXMLDefsOuLocsSurlignees(UniChaine const &fragment, UniChaine const &mots,
                                             UniChaine const &definitions, InterfaceRovavo *interface)
{
    optionsDefinition &= ~kOptionDocumentComplet;
    // The cast gives null for a null interface or for another implementation; word highlighting is
    // then skipped and the rest of the page is still produced.
    if (auto *lexicale = dynamic_cast<InterfaceRovavoImpl *>(interface)) {
        std::list<InterfaceRovavo_MotResultat *> vedettes;
        // The results are the caller's: freed however the highlighting ends.
        struct Liberation {
            std::list<InterfaceRovavo_MotResultat *> &mots;
            ~Liberation()
            {
                for (InterfaceRovavo_MotResultat *m : mots)
                    delete m;
            }
        } const liberation{vedettes};
        eLangue const langue = PreteMotHomographe().DonneLangue();
        // A number for which the interface finds no result is left out without stopping the
        // others.
        for (int n : NombresDeListe(mots))
            if (InterfaceRovavo_MotResultat *m = lexicale->DonneMotResultatPourNoMot(n, langue, false, true))
                vedettes.push_back(m);
        if (!vedettes.empty())
            MetsVedettesASurligner(interface, vedettes);
    }
    std::set<PositionSurlignementDef> positions;
    for (int n : NombresDeListe(definitions))
        positions.insert({1, -1, n, false});
    MetsPositionsASurligner(positions);
    PreteXML().Vide();
    typeContenuCourant = tcDefsOuLocsSurlignees;
    GenereXMLDebutContenant(tcDefsOuLocsSurlignees);
    MetsLocutionASurlignerAvecFragmentEncoday(fragment);
    if (noVarSynASurligner != 0) {
        GenereXMLLocutionsEtSections(true);
    } else if (DonneNbDef(false) != 0 || DonneNbDefLocEtProv() < 1) {
        GenereOuvrageDefinitions();
    }
    GenereXMLFinContenant();
    return PreteXML();
}

// Finds a locution by its rank in a list, then one of its generators by position, and writes that
// generator's precisions column. When the position leads to no generator, a block with the
// locution's title takes its place, or an empty text if there is no title either.
UniChaine Impl::DonneXMLLocutionAugmentee(int index, int position, int64_t typeSection, bool decouverte)
{
    PreteXML().Vide();
    GenereXMLDebutContenant(tcLocutionAugmentee);
    GenereXMLEtatTranscriptionsPhonetiques();
    GenereXMLEtatChoixPrononciation();
    GenereXMLEtatAfficheDecoupageSyll();
    // The section is looked up, never added: a kind the article lacks names
    // no locution, and must not make the article seem to have locutions.
    std::list<std::unique_ptr<Locution>> const *liste = &locutions;
    // Zero designates the article's main list of locutions and a positive value one of its
    // sections. A negative value, which is what an unreadable link number becomes, leaves no list
    // at all.
    if (typeSection != 0) {
        Section const *section = typeSection > 0 ? sections.DonneValeur(static_cast<uint64_t>(typeSection)) : nullptr;
        liste = section ? &section->elements : nullptr;
    }
    Locution const *locution = nullptr;
    // The bounds are tested before std::next, which must not be advanced past the end of a list:
    // with three locutions, ranks 0 to 2 are accepted and 3 finds none.
    if (liste && index >= 0 && static_cast<std::size_t>(index) < liste->size())
        locution = std::next(liste->begin(), index)->get();
    XMLGenerateurDefinitionsImpl *generateur = nullptr;
    if (locution && position >= 0 && static_cast<std::size_t>(position) < locution->generateurs.size())
        generateur = std::next(locution->generateurs.begin(), position)->get();
    if (generateur) {
        // The locution's generator is a separate object with its own settings and buffer, so the
        // page's text size is passed on to it.
        generateur->MetsPourcentageTailleTexte(DonnePourcentageTailleTexte());
        // Emptied first, so that only the column written next is copied into this page, not what
        // an earlier request left there.
        generateur->PreteXML().Vide();
        generateur->GenereXMLContenuColonnePrecisions(decouverte ? tcpLocutionAugmenteeDecouvertes
                                                                 : tcpLocutionAugmentee);
        PreteXML() += generateur->PreteXML();
    } else {
        UniChaine const texte = locution && locution->niveau ? locution->niveau->titre : UniChaine();
        GenereXMLDebutBlocPrecision();
        GenereXMLBlocComplement(texte, false);
        GenereXMLFinBlocPrecision();
    }
    GenereXMLBasDePage(true);
    GenereXMLFinContenant();
    return PreteXML();
}

// Appends the frequency element, or nothing when the word has no frequency. The rank attribute
// appears only when a rank is known. It adds to the current buffer without clearing it, so the
// caller provides the frame.
void Impl::GenereXMLFrequence()
{
    if (!aFrequence)
        return;
    UniChaine const etiquette = EchappeTexteExterne(frequenceEtiquette);
    if (aRangFrequence) {
        UniChaine const rang = EchappeTexteExterne(frequenceRang);
        PreteXML() += UniChaine().Format(u"<frequence indice=\"%d\"  rang=\"%s\"  etiquette=\"%s\">\n",
                                         frequenceIndice, &rang, &etiquette);
    } else {
        PreteXML() += UniChaine().Format(u"<frequence indice=\"%d\" etiquette=\"%s\">\n", frequenceIndice, &etiquette);
    }
    PreteXML() += UniChaine(u"</frequence>\n");
}

UniChaine Impl::DonneXMLInfoFrequence()
{
    PreteXML().Vide();
    GenereXMLDebutContenant(tcInfoFrequence);
    PreteXML() += UniChaine(u"<info_frequence>");
    GenereXMLFrequence();
    PreteXML() += UniChaine(u"</info_frequence>");
    GenereXMLFinContenant();
    return PreteXML();
}

// Returns a reference to this generator's own buffer, so the text lasts only until the next page
// is generated on it; DonneXMLDefinitionsMultiples copies it at once.
UniChaine const &Impl::DonneXMLContenuDefinitionsMultiples()
{
    PreteXML().Vide();
    typeContenuCourant = tcDefinitionsMultiples;
    GenereXMLDebutContenant(tcDefinitionsMultiples);
    GenereXMLEtatChoixPrononciation();
    GenereXMLEtatsLangue();
    GenereXMLEtymologieEntete();
    if (DonneNbDef(false) != 0 || DonneNbDefLocEtProv() <= 0) {
        GenereOuvrageDefinitions();
    }
    GenereXMLFinContenant();
    return PreteXML();
}

// Joins the contents in list order, one container per generator. Null entries are skipped, and an
// empty list gives an empty string.
UniChaine Impl::DonneXMLDefinitionsMultiples(std::list<std::unique_ptr<XMLGenerateurDefinitionsImpl>> const &generateurs)
{
    UniChaine xml;
    for (auto const &g : generateurs)
        if (g)
            xml += g->DonneXMLContenuDefinitionsMultiples();
    return xml;
}

// Chooses the content from the link's typeContenu and gathers the parameters it needs. An absent
// parameter, or a type not handled here, gives an empty string rather than an empty frame.
UniChaine Impl::GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres, bool ajax)
{
    std::optional<UniChaine> const type = TrouveValeurParametreDeLien(parametres, std::string("typeContenu"));
    if (!type)
        return UniChaine();
    // Keeps absent and unreadable apart. Without indexMorpho the reply is empty; with indexMorpho
    // set to "abc" the value is -1, the request goes on, and the bubble comes back framed but
    // without a form.
    auto nombre = [&](char const *cle) -> std::optional<int> {
        std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, std::string(cle));
        if (!valeur)
            return std::nullopt;
        return NombreDeLien(*valeur);
    };
    auto texte = [&](char const *cle) { return TrouveValeurParametreDeLien(parametres, std::string(cle)); };
    switch (DonneTypeContenuPourChaine(*type)) {
    case tcDefinitionsLocutionsSecondaires:
        if (std::optional<UniChaine> const fragment = texte("fragmentASurlignay")) {
            MetsLocutionASurlignerAvecFragmentEncoday(*fragment);
            return DonneXMLDefinitionsLocutionsSecondaires();
        }
        break;
    case tcDefinitionSens: {
        std::optional<UniChaine> const fragment = texte("fragment");
        std::optional<UniChaine> const sens = texte("sensSurlignes");
        if (fragment && sens)
            return DonneXMLDefinitionSens(*fragment, *sens);
        break;
    }
    case tcDefsOuLocsSurlignees: {
        std::optional<UniChaine> const fragment = texte("fragment");
        std::optional<UniChaine> const mots = texte("motsSurlignes");
        std::optional<UniChaine> const defs = texte("defsSurlignees");
        if (fragment && mots && defs)
            return DonneXMLDefsOuLocsSurlignees(*fragment, *mots, *defs, interface);
        break;
    }
    case tcLocutionAugmentee: {
        std::optional<int> const index = nombre("indexLoc");
        std::optional<int> const position = nombre("positionLoc");
        std::optional<int> const section = nombre("typeSection");
        std::optional<int> const decouverte = nombre("estDecouverte");
        // These tests check presence, not value, so an index of 0 is accepted. For estDecouverte,
        // "0" and an unreadable value both mean false, and any positive number means true.
        if (index && position && section && decouverte)
            return DonneXMLLocutionAugmentee(*index, *position, *section, *decouverte > 0);
        break;
    }
    case tcInfoLiaison:
        return DonneXMLInfoLiaison();
    case tcInfoFrequence:
        return DonneXMLInfoFrequence();
    case tcPrononciations:
        if (std::optional<int> const index = nombre("indexMorpho"))
            return DonneXMLPrononciations(*index, ajax);
        break;
    case tcVariantesPhonetiques:
        if (std::optional<int> const index = nombre("indexMorpho"))
            return DonneXMLVariantePhonetique(*index, ajax);
        break;
    case tcLegendePhonetique: {
        std::optional<int> const index = nombre("indexMorpho");
        std::optional<int> const phon = nombre("indexPhon");
        // A pronunciation number that is not one names no pronunciation.
        if (index && phon)
            return DonneXMLLegendePhonetique(*index, *phon < 0 ? UINT64_MAX : static_cast<uint64_t>(*phon), ajax);
        break;
    }
    case tcVariantesFlexionnelles:
        if (std::optional<int> const flexion = nombre("typeFlexion"))
            return DonneXMLVarianteFlexionnelle(*flexion, ajax);
        break;
    case tcColonnePrecisionsAugmentee:
        if (std::optional<int> const decouverte = nombre("estDecouverte"))
            return DonneXMLColonnePrecisionsAugmentee(*decouverte > 0);
        break;
    case tcTraductionExemple:
        if (std::optional<UniChaine> const exemple =
                TrouveValeurParametreDeLien(parametres, std::string("traductionExemple")))
            return DonneXMLTraductionExemple(*exemple);
        break;
    default:
        break;
    }
    return UniChaine();
}
