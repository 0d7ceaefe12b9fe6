import './kit/styles.css';
import { createRoot } from 'react-dom/client';

function Root() {
  return <div style={{ padding: 30 }}>ZUMI</div>;
}

createRoot(document.getElementById('root')).render(<Root />);
