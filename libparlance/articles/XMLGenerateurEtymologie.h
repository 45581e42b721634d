#pragma once

// The etymology and history generators, as far as their own values go: the targets
// of a see-word redirection, the citation fields that are not written, the affix
// categories that a derivation does not count, and the etymology generator's list
// of records. The generators themselves complete these classes: the etymology
// generator stays abstract until its article operations are written.

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/readers/DicoDiacro.h"
#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"

class ContextePerso;
class InterfaceRovavoImpl;
class MotResultatImpl;

class LIBPARLANCE_EXPORT XMLGenerateurEtymologieImpl : public XMLGenerateurOuvrageImpl {
public:
    // No etymology yet (French dictionary, no record).
    explicit XMLGenerateurEtymologieImpl(ContextePerso const &contexte);
    // Takes the list over. Copies rebuild the list record by record; moves take it
    // and leave the source's empty.
    XMLGenerateurEtymologieImpl(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                                MotResultatImpl const *mot, diacro::ListeInfoEtymologieUtilisateur liste);
    XMLGenerateurEtymologieImpl(XMLGenerateurEtymologieImpl const &) = default;
    XMLGenerateurEtymologieImpl(XMLGenerateurEtymologieImpl &&autre) noexcept;
    XMLGenerateurEtymologieImpl &operator=(XMLGenerateurEtymologieImpl const &) = default;
    XMLGenerateurEtymologieImpl &operator=(XMLGenerateurEtymologieImpl &&autre) noexcept;
    ~XMLGenerateurEtymologieImpl() override;

    uint64_t DonneNb() const { return liste.Taille(); }
    diacro::ListeInfoEtymologieUtilisateur const &PreteListe() const { return liste; }
    diacro::ListeInfoEtymologieUtilisateur const &InfosEtymologie() const { return liste; }
    // "etymologie".
    UniChaine IdentifiantOuvrage() const override;

    // The body of every record, rebuilt from the data at each call; empty
    // without a record.
    UniChaine DonneCorpsXML();
    // Whether the long form of the etymology shows more than the short one.
    bool AInfoDePlusFormeAuLong() const;


    // "def" when a see-word redirection from an etymon concerns the definitions,
    // "reste" otherwise.
    static UniChaine const kVoirMotRedirectionDef;
    static UniChaine const kVoirMotRedirectionReste;

protected:
    void GenereEtymologie();
    void GenereListeDeParrainsEtymologie(nbk::ListeC<diacro::Parrain> const &parrains, UniChaine const &type,
                                         bool premierIncertain, bool suite);
    void GenereLangue(diacro::Langue const &langue, bool influence);
    // The certainty does not change what is written.
    void GenereMotSimpleEtymologie(diacro::MotSimple const &mot, int certitude);
    void GenereMotSimpleFlexionEtymologie(diacro::MotSimple const &mot, diacro::Sens const &sens);
    void GenereMotSimpleDecompositionEtymon(diacro::MotSimple const &mot, diacro::Langue const &langue,
                                            diacro::Sens const &sens, bool toutIncertain);
    // 0 the French dictionary, 1 the English one.
    int IndexDico() const;

private:
    diacro::ListeInfoEtymologieUtilisateur liste;
};
