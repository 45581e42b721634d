#include "libparlance/articles/XMLGenerateurSynonymes.h"

#include "libparlance/constants/VocabulaireSynonymes.h"

XMLGenerateurSynonymesImpl::PaireElementCode const XMLGenerateurSynonymesImpl::mesElemAffXML[kNbElemAffXML] = {
    {XMLGenerateurSynonymes::kHyperonymes, UniChaine("hyperonyme", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kHyponymes, UniChaine("hyponyme", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kSynonymes, UniChaine("synant", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kEnsembles, UniChaine("ensemble", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kElements, UniChaine("element", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kAntonymes, UniChaine("synant", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kConversifs, UniChaine("conversif", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kReversifs, UniChaine("reversif", UniChaine::kCodageUTF8, -1)},
    {XMLGenerateurSynonymes::kNonP, UniChaine("nonP", UniChaine::kCodageUTF8, -1)},
};

UniChaine const XMLConvertisseurSynonymesML::kSeparateurPointVirgule("\u00A0; ", UniChaine::kCodageUTF8, -1);

constinit nbk::ChaineN const kFiltreActive(
    u"<filtre_active ch_singulier=\"%s\" ch_pluriel=\"%s\" est_multiple=\"%d\"/>", TagStatique{});

UniChaine XMLGenerateurSynonymesImpl::DonneCodeXMLSelonTypNivSyn(XMLGenerateurSynonymes::ElementAffichable element)
{
    for (PaireElementCode const &paire : mesElemAffXML)
        if (paire.element == element)
            return paire.code;
    return {};
}

UniChaine XMLGenerateurSynonymesImpl::DonneSeparateurSyn(bool aFormesAlternatives, UniChaine const &separateur,
                                                         UniChaine const &marqueFin)
{
    if (aFormesAlternatives)
        return xmlsyn::kSeparateurFormesAlternatives;
    if (marqueFin == UniChaine(u"F"))
        return {};
    return separateur;
}

UniChaine XMLGenerateurSynonymesImpl::IdentifiantOuvrage() const
{
    return UniChaine(u"syn");
}
