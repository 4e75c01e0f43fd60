; The Windows installer: the programs, their DLLs and the licence texts under
; Program Files, a Start-menu entry, and an uninstaller that removes what was
; installed and nothing else. scripts/windows builds it with makensis, defining
;   RELEASE          the release (2024.10.19.01)
;   RELEASE_NUMBERS  the release as four numbers (2024.10.19.1)
;   FILES            an include file with the macros VelantrixInstallFiles
;                    (SetOutPath and File lines) and VelantrixRemoveFiles
;                    (Delete and RMDir lines), one file or folder each
;   LICENCE          the terms shown before the install (LICENTA.txt)
;   ICON             the programs' icon
;   OUTFILE          the installer to write
; A 64-bit installer for 64-bit programs (and Wine without its 32-bit half).
;
; /S installs silently. /VCRTMISSING takes the Visual C++ run-time for
; missing whatever the system has: the tests see the warning that way on
; Wine, which brings a run-time of its own.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "${FILES}"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelantrixUpdate"
!define MENU "$SMPROGRAMS\Velantrix"
!define SHORTCUT "Actualizare Velantrix.lnk"
; What the installer noted in its details, kept for silent installs.
!define LOG "instalare.log"
!define VCRT_KEY "SOFTWARE\Microsoft\VisualStudio\14.0\VC\Runtimes\x64"
!define VCRT_NAME "Microsoft Visual C++ 2015-2022 Redistributable (x64)"

Name "Actualizare Velantrix ${RELEASE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velantrix Update"
BrandingText "Actualizare Velantrix ${RELEASE}"
ShowInstDetails show
ShowUninstDetails show

; 1 when the Visual C++ run-time that libpq and OpenSSL need is missing.
Var VcrtMissing
Var FinishText

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "Opriti instalarea Actualizare Velantrix?"

!define MUI_WELCOMEPAGE_TITLE "Instalare Actualizare Velantrix ${RELEASE}"
!define MUI_WELCOMEPAGE_TEXT "Se va instala programul care aduce bazele de date ale firmelor la versiunea ${RELEASE} a aplicatiei Velantrix.$\r$\n$\r$\nProgramele se pun in Program Files, cu intrarea $\"Actualizare Velantrix$\" in meniul Start pentru toti utilizatorii calculatorului.$\r$\n$\r$\nApasati Inainte pentru a continua."
!insertmacro MUI_PAGE_WELCOME

!define MUI_PAGE_HEADER_TEXT "Termeni de utilizare"
!define MUI_PAGE_HEADER_SUBTEXT "Actualizare Velantrix si componentele altor autori livrate cu ea."
!define MUI_LICENSEPAGE_TEXT_TOP "Cititi termenii de mai jos (Page Down pentru restul textului)."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Daca acceptati acesti termeni, apasati De acord pentru a continua instalarea."
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "Instalarea s-a incheiat"
!define MUI_FINISHPAGE_TEXT "$FinishText"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Romanian"

VIProductVersion "${RELEASE_NUMBERS}"
VIFileVersion "${RELEASE_NUMBERS}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "ProductName" "Actualizare Velantrix"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "ProductVersion" "${RELEASE}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "FileDescription" "Instalare Actualizare Velantrix ${RELEASE}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "FileVersion" "${RELEASE}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "CompanyName" "Velantrix"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "LegalCopyright" "Copyright 2024 Dezvoltatorii Velantrix. Toate drepturile rezervate."

; The warning, for the box and for the details.
!define VCRT_BOX "Pe acest calculator lipseste ${VCRT_NAME} (VCRUNTIME140.dll), de care au nevoie bibliotecile PostgreSQL ale programului: fara el, Actualizare Velantrix nu porneste.$\r$\n$\r$\nInstalati-l de la Microsoft (vc_redist.x64.exe), inainte sau dupa aceasta instalare.$\r$\n$\r$\nContinuati instalarea?"
!define VCRT_DETAIL "Atentie: lipseste ${VCRT_NAME} (VCRUNTIME140.dll); instalati-l de la Microsoft (vc_redist.x64.exe), altfel Actualizare Velantrix nu porneste."

; Whether the run-time is there: its DLL in the system folder, or the record
; its installer leaves (in either view of the registry).
Function FindVcrt
  StrCpy $VcrtMissing 1
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/VCRTMISSING" $1
  ${IfNot} ${Errors}
    Return
  ${EndIf}
  ${If} ${FileExists} "$SYSDIR\vcruntime140.dll"
    StrCpy $VcrtMissing 0
    Return
  ${EndIf}
  ReadRegDWORD $0 HKLM "${VCRT_KEY}" "Installed"
  SetRegView 32
  ReadRegDWORD $1 HKLM "${VCRT_KEY}" "Installed"
  SetRegView 64
  ${If} $0 == 1
  ${OrIf} $1 == 1
    StrCpy $VcrtMissing 0
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
  ; The Start-menu entry is for every user of the workstation.
  SetShellVarContext all
  Call FindVcrt
  ; Asked before anything is done, so that stopping leaves nothing behind;
  ; a silent install goes on and notes it in its details.
  ${If} $VcrtMissing == 1
  ${AndIfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON1 "${VCRT_BOX}" IDYES vcrt_go_on
    Quit
    vcrt_go_on:
  ${EndIf}
FunctionEnd

Section "Actualizare Velantrix"
  SetOutPath "$INSTDIR"
  !insertmacro VelantrixInstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${MENU}"
  CreateShortcut "${MENU}\${SHORTCUT}" "$INSTDIR\velantrix-update.exe" "" "$INSTDIR\velantrix-update.exe" 0 \
    SW_SHOWNORMAL "" "Actualizeaza bazele de date ale firmelor la versiunea ${RELEASE}"

  WriteRegStr HKLM "${KEY}" "DisplayName" "Actualizare Velantrix"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${RELEASE}"
  WriteRegStr HKLM "${KEY}" "Publisher" "Velantrix"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\velantrix-update.exe"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1

  ; The details worth keeping, in the folder: a silent install shows none.
  StrCpy $FinishText "Actualizare Velantrix ${RELEASE} este instalat in:$\r$\n$INSTDIR$\r$\n$\r$\nIl porniti din meniul Start: Actualizare Velantrix."
  FileOpen $0 "$INSTDIR\${LOG}" w
  FileWrite $0 "Actualizare Velantrix ${RELEASE} instalat in $INSTDIR$\r$\n"
  ${If} $VcrtMissing == 1
    DetailPrint "${VCRT_DETAIL}"
    FileWrite $0 "${VCRT_DETAIL}$\r$\n"
    StrCpy $FinishText "$FinishText$\r$\n$\r$\n${VCRT_DETAIL}"
  ${EndIf}
  FileClose $0
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Uninstall"
  ; Only what the installer put there: backups and other files that
  ; someone saved in the folder stay, and with them the folder.
  !insertmacro VelantrixRemoveFiles
  Delete "$INSTDIR\${LOG}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${MENU}\${SHORTCUT}"
  RMDir "${MENU}"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
