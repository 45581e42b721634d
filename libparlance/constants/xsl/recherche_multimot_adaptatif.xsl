<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: results, filter column and translation view of the multi-word search.

  The page, its header, highlights, complement links and language choice are those
  of dicos_quorvel_commun.xsl. Here: the results by kind (each result's own
  expression, then its lists of definitions, locutions, synonyms, analogies,
  co-occurrences and translations), the filter column with the search criteria,
  the sort choices, the filters with the number of results of each choice and the
  translations check box, the unknown-word block and the translation view.

  The controls carry their values in data- attributes only; recherche_multimot.js
  sends a change as a link of the program's scheme and puts the engine's answer
  into the three zones (results, sorts, filters) by their ids. A fragment loaded
  by the script (a document whose root is chargement_ajax) is written as one
  element, ready to go into its zone. Attributes of the document are read as
  values only; words link to their articles through the program's own scheme.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="chargement_ajax">
        <div class="fragment_multimot"><xsl:apply-templates select="chargement_ajax/node()"/></div>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="qv-page">
          <xsl:with-param name="feuille" select="'recherche multimot'"/>
          <xsl:with-param name="script" select="'recherche_multimot.js'"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="apercu">
    <div class="apercu" data-affiche-apercu="{@affiche_apercu}"/>
  </xsl:template>

  <!-- The title: the near-words pattern with the headword in place of "{1}",
       else the headword with the number of results. -->
  <xsl:template match="entete[@type = 'motproche' or @type = 'multimot']">
    <div class="entete" data-type="{@type}" data-nb="{@nb}">
      <h1 class="vedette">
        <xsl:variable name="titre" select="string(@titre_entete)"/>
        <xsl:choose>
          <xsl:when test="contains($titre, '{1}')">
            <xsl:value-of select="substring-before($titre, '{1}')"/>
            <b><xsl:apply-templates select="formecanonique/node()"/></b>
            <xsl:value-of select="substring-after($titre, '{1}')"/>
          </xsl:when>
          <xsl:otherwise><xsl:apply-templates select="formecanonique"/></xsl:otherwise>
        </xsl:choose>
      </h1>
      <xsl:if test="recherche_eclair">
        <span class="recherche_eclair"/>
      </xsl:if>
      <span class="nb_resultats"><xsl:value-of select="@nb"/></span>
    </div>
  </xsl:template>

  <!-- ===== Filter column ===== -->

  <xsl:template match="colonne_filtres">
    <div class="colonne_filtres" id="colonne_filtres"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="criteres">
    <div class="criteres" id="criteres_multimot" data-parametres-contenu="{@parametresContenu}">
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="critere">
    <p class="critere"><xsl:apply-templates/></p>
  </xsl:template>

  <xsl:template match="su">
    <strong class="su"><xsl:apply-templates/></strong>
  </xsl:template>

  <!-- The sorts and the filters each in a zone of their own, which the script
       fills again with the engine's answer. In a loaded fragment they are the
       zone's new content. -->
  <xsl:template match="tris">
    <xsl:choose>
      <xsl:when test="parent::chargement_ajax"><xsl:call-template name="mm-tris"/></xsl:when>
      <xsl:otherwise><div class="zone_tris" id="zone_tris"><xsl:call-template name="mm-tris"/></div></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="mm-tris">
    <ul class="tris" data-courant="{@courant}" data-ordre="{@ordre}">
      <xsl:for-each select="tri">
        <li>
          <a class="tri" data-valeur="{@valeur}" data-ordre-defaut="{@ordre_defaut}" role="button">
            <xsl:if test="@valeur = ../@courant">
              <xsl:attribute name="class">tri courant</xsl:attribute>
              <xsl:attribute name="data-ordre"><xsl:value-of select="../@ordre"/></xsl:attribute>
            </xsl:if>
            <xsl:value-of select="@chaine_affichage"/>
          </a>
        </li>
      </xsl:for-each>
    </ul>
  </xsl:template>

  <xsl:template match="filtres">
    <xsl:choose>
      <xsl:when test="parent::chargement_ajax"><xsl:call-template name="mm-filtres"/></xsl:when>
      <xsl:otherwise>
        <div class="zone_filtres" id="zone_filtres"><xsl:call-template name="mm-filtres"/></div>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="mm-filtres">
    <div class="filtres"><xsl:apply-templates/></div>
  </xsl:template>

  <!-- One filter: its title, then each choice with its number of results. -->
  <xsl:template match="filtre">
    <div class="filtre" data-type="{@type}" data-texte-plus="{@texte_plus}" data-texte-moins="{@texte_moins}">
      <h3 class="etiquette_filtre"><xsl:value-of select="@etiquette"/></h3>
      <ul><xsl:apply-templates select="filtre_critere"/></ul>
    </div>
  </xsl:template>

  <xsl:template match="filtre_critere">
    <li>
      <a class="filtre_critere" data-type="{../@type}" data-ident="{@ident}" role="button">
        <xsl:if test="@selection_courante = 'vrai'">
          <xsl:attribute name="class">filtre_critere courant</xsl:attribute>
        </xsl:if>
        <span class="etiquette"><xsl:value-of select="@etiquette"/></span>
        <xsl:text> </xsl:text>
        <span class="compte"><xsl:value-of select="concat('(', @valeur, ')')"/></span>
      </a>
    </li>
  </xsl:template>

  <xsl:template match="options">
    <div class="options">
      <h3 class="etiquette_filtre"><xsl:value-of select="@titre"/></h3>
      <xsl:apply-templates select="option"/>
    </div>
  </xsl:template>

  <!-- A check box of the options: the key it sets, checked for "vrai". -->
  <xsl:template match="option">
    <label class="option">
      <input type="checkbox" class="case_option" data-cle="{@valeur}">
        <xsl:if test="@selectionnee = 'vrai'">
          <xsl:attribute name="checked">checked</xsl:attribute>
        </xsl:if>
      </input>
      <xsl:text> </xsl:text>
      <xsl:value-of select="@etiquette"/>
    </label>
  </xsl:template>

  <xsl:template match="masquer_apercu">
    <p class="masquer_apercu">
      <a class="afficher_apercu" role="button"><xsl:value-of select="@texte_afficher"/></a>
      <a class="masquer_apercu" role="button"><xsl:value-of select="@texte_masquer"/></a>
    </p>
  </xsl:template>

  <xsl:template match="masquer_colonne">
    <span class="masquer_colonne"/>
  </xsl:template>

  <xsl:template match="ajoutmot">
    <div class="ajoutmot" data-langue="{@langue}">
      <span class="graphie"><xsl:apply-templates/></span>
    </div>
  </xsl:template>

  <xsl:template match="mot_inconnu">
    <div class="mot_inconnu">
      <p class="graphie_inconnue"><xsl:value-of select="@graphie"/></p>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <!-- ===== Results ===== -->

  <xsl:template match="multimots">
    <xsl:choose>
      <xsl:when test="parent::chargement_ajax"><xsl:call-template name="mm-resultats"/></xsl:when>
      <xsl:otherwise>
        <div class="zone_resultats" id="zone_resultats"><xsl:call-template name="mm-resultats"/></div>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="mm-resultats">
    <div class="multimots" data-nb-resultats="{@nb_resultats}"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="resultat_multimots">
    <div class="resultat_multimots">
      <div class="expression">
        <xsl:apply-templates select="liste_elements_multimots/element_multimots"/>
      </div>
      <xsl:apply-templates select="liste_multimots"/>
    </div>
  </xsl:template>

  <!-- A list of one kind: its label, then its elements. -->
  <xsl:template match="liste_multimots">
    <div class="liste_multimots liste_{@type}" data-type="{@type}">
      <xsl:if test="@sous_type">
        <xsl:attribute name="data-sous-type"><xsl:value-of select="@sous_type"/></xsl:attribute>
      </xsl:if>
      <h4 class="etiquette_liste"><xsl:value-of select="@etiquette"/></h4>
      <ul>
        <xsl:for-each select="liste_elements_multimots/element_multimots">
          <li><xsl:apply-templates select="."/></li>
        </xsl:for-each>
      </ul>
    </div>
  </xsl:template>

  <!-- An element: its text as a link to the word's article when it names one,
       its other forms, its category, the source of a citation. -->
  <xsl:template match="element_multimots">
    <span class="element_multimots element_{@type}" data-type="{@type}">
      <xsl:if test="@sous_type or @sousType">
        <xsl:attribute name="data-sous-type"><xsl:value-of select="@sous_type | @sousType"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="@estFautif = '1'">
        <xsl:attribute name="class"><xsl:value-of select="concat('element_multimots element_', @type, ' fautif')"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="string(@etiquette) != ''">
        <span class="etiquette_element"><xsl:value-of select="@etiquette"/></span>
        <xsl:text> </xsl:text>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="string(@fragment) != ''">
          <a class="mot_multimot">
            <xsl:call-template name="qv-lien-mot"/>
            <xsl:apply-templates select="chaine/node()"/>
          </a>
        </xsl:when>
        <xsl:otherwise>
          <span class="chaine"><xsl:apply-templates select="chaine/node()"/></span>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:apply-templates select="graphie_traditionnelle | graphie_rectifiee | autre_chaine"/>
      <xsl:if test="categ_courte">
        <xsl:text> </xsl:text>
        <span class="categ" title="{categ}"><xsl:apply-templates select="categ_courte/node()"/></span>
      </xsl:if>
      <xsl:apply-templates select="source_citation"/>
    </span>
  </xsl:template>

  <xsl:template match="graphie_traditionnelle">
    <span class="graphie_traditionnelle"/>
  </xsl:template>

  <xsl:template match="graphie_rectifiee">
    <span class="graphie_rectifiee"/>
  </xsl:template>

  <xsl:template match="autre_chaine">
    <span class="autre_chaine"><xsl:text> </xsl:text><xsl:apply-templates/></span>
  </xsl:template>

  <!-- The source of a citation; its address is a link only when it is a web
       address. -->
  <xsl:template match="source_citation">
    <span class="source_citation">
      <xsl:if test="auteur">
        <span class="auteur"><xsl:apply-templates select="auteur/node()"/></span>
      </xsl:if>
      <xsl:if test="oeuvre">
        <xsl:text> </xsl:text>
        <cite class="oeuvre"><xsl:apply-templates select="oeuvre/node()"/></cite>
      </xsl:if>
      <xsl:for-each select="url">
        <xsl:if test="starts-with(@lien, 'http://') or starts-with(@lien, 'https://')">
          <xsl:text> </xsl:text>
          <a class="url" href="{@lien}"><xsl:value-of select="@lien"/></a>
        </xsl:if>
      </xsl:for-each>
    </span>
  </xsl:template>

  <!-- ===== Translation view ===== -->

  <xsl:template match="traduction_MM">
    <div class="traduction_MM"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="def_indisponible">
    <p class="def_indisponible"/>
  </xsl:template>

  <xsl:template match="colonne_precision">
    <div class="colonne_precision"><xsl:apply-templates/></div>
  </xsl:template>
</xsl:stylesheet>
