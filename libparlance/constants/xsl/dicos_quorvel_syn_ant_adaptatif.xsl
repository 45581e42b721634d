<?xml version="1.0" encoding="UTF-8"?>
<!--
  Quorvel: synonyms and antonyms.

  The page, its header, marks, highlights and note zone are those of
  dicos_quorvel_commun.xsl. Here: the sort and filter controls of the window's
  context, the super-senses, the levels with their kinds and sense lines, each
  synonym as a link to its own article (with its separator and context), and the
  see-also entries, whose sub-levels syn_ant.js loads under them. Attributes of the
  document are read as values only; links use the program's own scheme.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/1999/xhtml">
  <xsl:include href="dicos_quorvel_commun.xsl"/>
  <xsl:output method="xml" encoding="UTF-8" indent="no" omit-xml-declaration="yes"/>

  <xsl:template match="/">
    <xsl:call-template name="qv-page">
      <xsl:with-param name="feuille" select="'dicos syn_ant'"/>
      <xsl:with-param name="script" select="'syn_ant.js'"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The sort and filter controls, with the options the page was made with. -->
  <xsl:template match="contexteFenetre">
    <div class="controles_syn">
      <xsl:if test="@option_tri">
        <span class="tri">
          <xsl:call-template name="syn-option">
            <xsl:with-param name="cle" select="'kOptionAffichageSynsTri'"/>
            <xsl:with-param name="valeurs" select="'Pertinence Alphabetique Longueur Frequence'"/>
            <xsl:with-param name="courante" select="@option_tri"/>
          </xsl:call-template>
        </span>
        <span class="intensite">
          <xsl:call-template name="syn-option">
            <xsl:with-param name="cle" select="'kOptionAffichageSynsIntensite'"/>
            <xsl:with-param name="valeurs" select="'Toute Faible Neutre Forte'"/>
            <xsl:with-param name="courante" select="@option_intensite"/>
          </xsl:call-template>
        </span>
        <span class="marque">
          <xsl:call-template name="syn-option">
            <xsl:with-param name="cle" select="'kOptionAffichageSynsMarque'"/>
            <xsl:with-param name="valeurs" select="'Toute NeutreSeulement'"/>
            <xsl:with-param name="courante" select="@option_marque"/>
          </xsl:call-template>
        </span>
      </xsl:if>
    </div>
  </xsl:template>

  <!-- One link per value of an option (values separated by blanks). -->
  <xsl:template name="syn-option">
    <xsl:param name="cle"/>
    <xsl:param name="valeurs"/>
    <xsl:param name="courante"/>
    <xsl:variable name="valeur" select="substring-before(concat($valeurs, ' '), ' ')"/>
    <xsl:variable name="reste" select="substring-after($valeurs, ' ')"/>
    <a class="option" data-cle="{$cle}" data-valeur="{$valeur}"
       href="{concat('qorvdico:?action=optionSyn&amp;cle=', $cle, '&amp;valeur=', $valeur)}">
      <xsl:if test="$valeur = $courante">
        <xsl:attribute name="class">option courante</xsl:attribute>
      </xsl:if>
      <xsl:value-of select="$valeur"/>
    </a>
    <xsl:if test="$reste != ''">
      <xsl:call-template name="syn-option">
        <xsl:with-param name="cle" select="$cle"/>
        <xsl:with-param name="valeurs" select="$reste"/>
        <xsl:with-param name="courante" select="$courante"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="filtre_active">
    <p class="filtre_active">
      <xsl:choose>
        <xsl:when test="@est_multiple = '1'"><xsl:value-of select="@ch_pluriel"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="@ch_singulier"/></xsl:otherwise>
      </xsl:choose>
    </p>
  </xsl:template>

  <xsl:template match="supersens">
    <div class="supersens"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="bloc_niveau_supersens">
    <div class="bloc_niveau_supersens"><xsl:apply-templates/></div>
  </xsl:template>

  <!-- A level: its kind as a class, and whether it comes from under a synonym. -->
  <xsl:template match="niveau">
    <div class="niveau {translate(@type, ' ', '')}" data-type="{@type_id}">
      <xsl:if test="@provenance = 'SousUnSyn'">
        <xsl:attribute name="data-provenance">SousUnSyn</xsl:attribute>
      </xsl:if>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="liste[@type = 'syn']">
    <div class="liste_syn"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="ligne">
    <p class="ligne">
      <xsl:apply-templates/>
      <xsl:if test="@ajoute_point = '1'">.</xsl:if>
    </p>
  </xsl:template>

  <xsl:template match="sens">
    <span class="sens">
      <xsl:if test="@seul = 'oui'"><xsl:attribute name="class">sens seul</xsl:attribute></xsl:if>
      <xsl:apply-templates/>
      <xsl:text> : </xsl:text>
    </span>
  </xsl:template>

  <xsl:template match="deuxiemeNiveau">
    <div class="deuxiemeNiveau"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="syns">
    <span class="syns"><xsl:apply-templates/></span>
  </xsl:template>

  <!-- A synonym: a link that shows it beside the page, naming the entry by its
       id (the arrow keys walk the entries by it), then its separator. -->
  <xsl:template match="syn">
    <a class="syn" id="{concat('syn_ident_', @id)}" data-id="{@id}" data-idSensSyn="{@idSensSyn}"
       data-compte-voir-aussi="{@compte_voir_aussi}">
      <xsl:call-template name="qv-lien-mot">
        <xsl:with-param name="action" select="'synonyme'"/>
        <xsl:with-param name="id" select="concat('syn_ident_', @id)"/>
      </xsl:call-template>
      <xsl:apply-templates select="node()[not(self::contexte)]"/>
    </a>
    <xsl:apply-templates select="contexte"/>
    <xsl:value-of select="@sep"/>
    <xsl:if test="@compte_voir_aussi != '0'">
      <span class="sous_syns" id="{concat('sous_syn_', @id)}" data-idSensSyn="{@idSensSyn}"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="contexte">
    <span class="contexte"><xsl:text> (</xsl:text><xsl:apply-templates/><xsl:text>)</xsl:text></span>
  </xsl:template>

  <xsl:template match="voir_aussi">
    <span class="voir_aussi" data-compte="{@compte}">
      <a><xsl:call-template name="qv-lien-mot"/><xsl:apply-templates/></a>
    </span>
  </xsl:template>
</xsl:stylesheet>
