; The Windows installer: the programs and their DLLs under Program Files, a
; Start-menu entry, and an uninstaller that removes what was installed and
; nothing else. scripts/windows builds it with makensis, defining
;   RELEASE  the release (2024.10.19.01)
;   FILES    an include file with the macros VelantrixInstallFiles (File
;            lines) and VelantrixRemoveFiles (Delete lines), one file each
;   OUTFILE  the installer to write
; A 64-bit installer for 64-bit programs (and Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "${FILES}"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelantrixUpdate"
!define MENU "$SMPROGRAMS\Velantrix"
!define SHORTCUT "Actualizare Velantrix.lnk"

Name "Actualizare Velantrix ${RELEASE}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velantrix Update"
ShowInstDetails show
ShowUninstDetails show

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Romanian"

VIProductVersion "1.0.0.0"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "ProductName" "Actualizare Velantrix"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "ProductVersion" "${RELEASE}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "FileDescription" "Instalare Actualizare Velantrix ${RELEASE}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "FileVersion" "${RELEASE}"
VIAddVersionKey /LANG=${LANG_ROMANIAN} "LegalCopyright" "Velantrix"

Function .onInit
  SetRegView 64
  ; The Start-menu entry is for every user of the workstation.
  SetShellVarContext all
FunctionEnd

Section "Actualizare Velantrix"
  SetOutPath "$INSTDIR"
  !insertmacro VelantrixInstallFiles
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
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Uninstall"
  ; Only what the installer put there: backups and other files that
  ; someone saved in the folder stay, and with them the folder.
  !insertmacro VelantrixRemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${MENU}\${SHORTCUT}"
  RMDir "${MENU}"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
