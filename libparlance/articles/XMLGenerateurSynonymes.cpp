#include "libparlance/articles/XMLGenerateurSynonymes.h"

#include "libparlance/constants/VocabulaireSynonymes.h"

#include <cstddef>
#include <new>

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

namespace {

// A thread's dropped nodes, linked through their first bytes. Plain data, so
// that it stays usable after the thread's objects are destroyed: a node
// dropped then goes back to the general allocator.
struct NoeudsLibres {
    void *tete = nullptr;
    std::size_t octets = 0; // the one size kept
    std::size_t nombre = 0;
    bool fini = false;
};

// About a megabyte of nodes at most per thread: the largest articles' trees.
constexpr std::size_t kMaxNoeudsLibres = 2048;

thread_local constinit NoeudsLibres noeudsLibres;

void LibereNoeuds() noexcept
{
    while (void *bloc = noeudsLibres.tete) {
        noeudsLibres.tete = *static_cast<void **>(bloc);
        ::operator delete(bloc);
    }
    noeudsLibres.nombre = 0;
}

// Gives the kept nodes back when the thread ends.
struct FinNoeudsLibres {
    ~FinNoeudsLibres()
    {
        LibereNoeuds();
        noeudsLibres.fini = true;
    }
};

} // namespace

// Under the address sanitizer, every node goes to the general allocator, so
// that a node used after it was dropped is still caught.
void *PoolNoeudsSyns::Prends(std::size_t octets)
{
#if !defined(__SANITIZE_ADDRESS__)
    NoeudsLibres &libres = noeudsLibres;
    if (libres.tete != nullptr && libres.octets == octets) {
        void *const bloc = libres.tete;
        libres.tete = *static_cast<void **>(bloc);
        --libres.nombre;
        return bloc;
    }
#endif
    return ::operator new(octets);
}

void PoolNoeudsSyns::Rends(void *bloc, std::size_t octets) noexcept
{
#if !defined(__SANITIZE_ADDRESS__)
    NoeudsLibres &libres = noeudsLibres;
    if (!libres.fini && octets >= sizeof(void *) && libres.nombre < kMaxNoeudsLibres &&
        (libres.octets == octets || libres.tete == nullptr)) {
        if (libres.nombre == 0) {
            // The thread's first kept node: its end will give them back.
            static thread_local FinNoeudsLibres fin;
            (void)fin;
        }
        libres.octets = octets;
        *static_cast<void **>(bloc) = libres.tete;
        libres.tete = bloc;
        ++libres.nombre;
        return;
    }
#endif
    ::operator delete(bloc);
}
