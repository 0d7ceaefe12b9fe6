; ZUMI Vozivorero for Windows: a per-user install (no administrator), Start-menu and desktop
; shortcuts, and an uninstaller that never touches the records or the backups, which live in
; the roaming application data (%APPDATA%\com.zumi.varazivede), not in the install folder.
Target amd64-unicode  ; 64-bit like the program, so no 32-bit layer is needed anywhere
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define NAME "ZUMI Vozivorero"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\com.zumi.varazivede"

Name "${NAME}"
OutFile "${OUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "Software\com.zumi.varazivede" "InstallDir"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "ZUMI Varazivede"
VIAddVersionKey "LegalCopyright" "zumi"
VIAddVersionKey "CompanyName" "zumi"
VIAddVersionKey "FileDescription" "Instalador de ZUMI Vozivorero"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

LoadLanguageFile "${NSISDIR}\Contrib\Language files\Spanish.nlf"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "ZUMI"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=zumi.exe" "${EXE}"
  File "/oname=zumi.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\zumi.exe" "" "$INSTDIR\zumi.ico" 0
  CreateShortCut "$DESKTOP\${NAME}.lnk" "$INSTDIR\zumi.exe" "" "$INSTDIR\zumi.ico" 0
  WriteRegStr HKCU "Software\com.zumi.varazivede" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "zumi"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zumi.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put in place goes; the records and backups stay where they are.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$DESKTOP\${NAME}.lnk"
  Delete "$INSTDIR\zumi.exe"
  Delete "$INSTDIR\zumi.ico"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\com.zumi.varazivede"
SectionEnd
