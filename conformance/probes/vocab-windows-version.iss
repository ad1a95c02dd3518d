; Kind: a Windows version that is none
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
MinVersion=abc
