/*
 * Answers pronunciation queries from one memory block that holds two structures back to back: an
 * index of keys, then a table of transcriptions. A query first asks the index for the entries of a
 * word, which carry form numbers, and on request CalculePhonetisationGraphique then turns those
 * numbers into text. The variants by inflection narrow the same search, and
 * PhonetisationsPourNoMot goes on to build sorted display records. The look-ups change nothing in
 * the object; results go to the caller's lists.
 */
#include "libparlance/phonetics/IndexDicoPhonetique.h"

#include <algorithm>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/prisms/FlexionsDico.h"
#include "libparlance/text/IndexFormePourNoForme.h"

namespace dicophono {

// Compares the first text, and the second only on a tie, so ("a", "z") comes before ("b", "a").
// Both fields count, which keeps this order consistent with the defaulted equality.
bool StatsRegionPhonetique::operator<(StatsRegionPhonetique const &autre) const
{
    if (premiere != autre.premiere)
        return premiere < autre.premiere;
    return seconde < autre.seconde;
}

// The stream is owned from the initialiser on, so it is released even when a later step of the
// constructor throws. The index and the form table both work on it through a plain pointer.
IndexDicoPhonetique::IndexDicoPhonetique(nbk::FluxEntreeMemoire *bloc, nbk::CodeHuffmanUniChaine const *code)
    : flux(bloc)
{
    indexation = std::make_unique<IndexationPhonetisation>(flux.get(), code, 0);
    try {
        // The index starts at offset 0, so its size is also the offset where the form table
        // begins: an index of 1200 bytes puts the table at 1200.
        formes.reset(IndexFormePourNoForme::Cree(flux.get(), indexation->DonneTaille()));
    } catch (nbk::exceptions::TableNonValide const &) {
        // Passed on unchanged, so that the precise reason given by the table is not replaced by
        // the general one below.
        throw;
    } catch (nbk::exceptions::Exception const &) {
        // Whatever the damage, the block is refused the one way callers expect.
        throw nbk::exceptions::TableNonValide(UniChaine("Table des formes phonétiques illisible", UniChaine::kCodageUTF8));
    }
}

// Defined here because the header only declares IndexFormePourNoForme, and unique_ptr needs the
// complete type to delete it. Members go in reverse order, so the stream outlives both readers.
IndexDicoPhonetique::~IndexDicoPhonetique() = default;

void IndexDicoPhonetique::CalculePhonetisationGraphique(InfoPhonetisation &info, uint32_t option) const
{
    // A damaged form table gives an empty transcription, as a number beyond it does.
    nbk::ChaineN transcription;
    try {
        transcription = formes->DonneForme(info.noForme);
    } catch (nbk::exceptions::Exception const &) {
    }
    // One conversion fills two fields: the displayed text is returned and the marked one comes
    // back through the pointer. Both are rebuilt from noForme, so calling again with another
    // option replaces the earlier result.
    info.phonetiqueAffichee = ConvertisPhonetiqueSelonOptions(transcription, option, &info.phonetiqueMarquee);
}

void IndexDicoPhonetique::CalculePhonetisationGraphique(ListeInfos &infos, uint32_t option) const
{
    for (InfoPhonetisation &info : infos)
        CalculePhonetisationGraphique(info, option);
}

bool IndexDicoPhonetique::InfosPhonetisationPourNoMot(ContextePerso const &contexte, uint32_t noMot,
                                                      ListeInfos &infos, bool filtreRegion, bool afficher,
                                                      uint32_t option) const
{
    bool const trouve =
        indexation->TrouveAvecNoMot(contexte, noMot, infos, filtreRegion, DonneUtilitairePhonetique());
    // Without afficher the entries keep empty transcriptions, as the index stores form numbers
    // only. With it the whole list is converted, entries already there before the call included.
    if (trouve && afficher)
        CalculePhonetisationGraphique(infos, option);
    return trouve;
}

bool IndexDicoPhonetique::InfosPhonetisationPourNoMotCorrespond(ContextePerso const &contexte, uint32_t noMot,
                                                                ListeInfos &infos, bool filtreRegion, bool afficher,
                                                                uint32_t option, uint8_t noFlexion) const
{
    infos = ListeInfos();
    bool const trouve = indexation->TrouveAvecNoMotCorrespond(contexte, noMot, noFlexion, infos, filtreRegion,
                                                              DonneUtilitairePhonetique());
    if (trouve && afficher)
        CalculePhonetisationGraphique(infos, option);
    return trouve;
}

bool IndexDicoPhonetique::InfosPhonetisationPourNoMotContientFlexion(ContextePerso const &contexte, uint32_t noMot,
                                                                     ListeInfos &infos, bool filtreRegion,
                                                                     bool afficher, uint32_t option,
                                                                     nbk::ListeC<unsigned char> const &flexions) const
{
    // The index search takes the first and last inflections as its bounds, so the list must be
    // ascending: {7, 2, 5} becomes {2, 5, 7} and is searched from 2 to 7. The caller's list is
    // left as it was.
    std::vector<unsigned char> triees(flexions.begin(), flexions.end());
    std::sort(triees.begin(), triees.end());
    nbk::ListeC<unsigned char> copie;
    for (unsigned char f : triees)
        copie.Ajoute(f);
    bool const trouve = indexation->TrouveAvecNoMotContientFlexion(contexte, noMot, copie, infos, filtreRegion,
                                                                   DonneUtilitairePhonetique());
    if (trouve && afficher)
        CalculePhonetisationGraphique(infos, option);
    return trouve;
}

bool IndexDicoPhonetique::InfosPhonetisationPourNoMotFlexions(ContextePerso const &contexte, uint32_t noMot,
                                                              uint32_t noTest,
                                                              rdico::typFlexionRegion const (&flexions)[10],
                                                              nbk::ChaineN const &formeEcrite, ListeInfos &infos,
                                                              bool filtreRegion, bool afficher,
                                                              uint32_t option) const
{
    bool trouve;
    if (ListeFlexionsEntiere(noTest))
        trouve = InfosPhonetisationPourNoMotContientFlexion(contexte, noMot, infos, filtreRegion, afficher, option,
                                                            rdico::TrListeNosFlexionsEnListeC(flexions));
    else
        trouve = InfosPhonetisationPourNoMotCorrespond(contexte, noMot, infos, filtreRegion, afficher, option,
                                                       flexions[0].octets[rdico::kOctetNoFlexion]);
    if (!trouve)
        return false;
    ListeInfos gardees;
    // An entry without a written form applies to whichever form is asked for; one that has its own
    // is kept only on an exact match.
    for (InfoPhonetisation const &info : infos)
        if (info.formeEcrite.EstVide() || info.formeEcrite == formeEcrite)
            gardees.Ajoute(info);
    infos = std::move(gardees);
    return !infos.EstVide();
}

bool IndexDicoPhonetique::PhonetisationsPourNoMot(ContextePerso const &contexte, uint32_t noMot,
                                                  nbk::ListeT<PhonetisationAffichage> &sortie, bool filtreRegion,
                                                  Syllabation const *syllabation, uint32_t option) const
{
    UtilitairePhonetique const *utilitaire = DonneUtilitairePhonetique();
    ListeInfos infos;
    if (!indexation->TrouveAvecNoMot(contexte, noMot, infos, filtreRegion, utilitaire))
        return false;
    // This first pass uses the neutral option, and its result serves both as the text without
    // option and as the source for the caller's option below.
    CalculePhonetisationGraphique(infos, kOptionConversionAucune);
    for (InfoPhonetisation const &info : infos) {
        if (info.clef.noMot != noMot)
            continue;
        PhonetisationAffichage affichage;
        affichage.region = InfoPhonetisation::ProvenancePourNo(info.clef.noRegion, utilitaire);
        affichage.phonetique = ConvertisPhonetiqueSelonOptions(info.phonetiqueAffichee, option);
        affichage.phonetiqueSansOption = info.phonetiqueAffichee;
        affichage.indiceVariante = info.IndiceDeVariantePhonetique;
        affichage.noFlexion = info.clef.noFlexion;
        UniChaine ecrite(info.formeEcrite);
        // Done before the record is stored, so the sort below compares written forms with uniform
        // apostrophes.
        ecrite.NormaliseApostrophe(u'\'');
        affichage.formeEcrite = nbk::ChaineN(ecrite.Texte());
        // The audio path derives from the marked transcription, not the displayed one; without a
        // syllabation it stays empty.
        if (syllabation)
            affichage.fichierAudio = syllabation->ConvertirURLVersFichier(
                syllabation->ConvertirPhonetiqueVersURL(info.phonetiqueMarquee, nullptr), nbk::ChaineN(), true);
        sortie.Ajoute(std::move(affichage));
    }
    // The index delivers hits outwards from wherever its search landed, so their order means
    // nothing to a reader. The sort covers the whole output list, records from earlier calls
    // included.
    std::sort(sortie.begin(), sortie.end(), [](PhonetisationAffichage const &a, PhonetisationAffichage const &b) {
        if (a.noFlexion != b.noFlexion)
            return a.noFlexion < b.noFlexion;
        if (a.indiceVariante != b.indiceVariante)
            return a.indiceVariante < b.indiceVariante;
        if (a.region != b.region)
            return a.region < b.region;
        if (a.phonetique != b.phonetique)
            return a.phonetique < b.phonetique;
        return a.formeEcrite < b.formeEcrite;
    });
    return true;
}

} // namespace dicophono
