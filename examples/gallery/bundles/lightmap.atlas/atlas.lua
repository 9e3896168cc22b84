return { padding = 0 }
