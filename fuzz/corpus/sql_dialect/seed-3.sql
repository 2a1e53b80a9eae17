UPDATE LOG SET pts = ? WHERE NR = ? -- points
